#!/usr/bin/env bash
# Installs the npm packages that the web page's tests use, at pinned
# versions, from the npm registry into build/webtest/node_modules, with npm
# from Debian where the machine has none: puppeteer-core, which drives
# Debian's firefox-esr (it downloads no browser), at its last version that
# runs on Debian 12's node 18 (25 and later need node 22), and axe-core, the
# accessibility checker run in the page.
set -euo pipefail
. "$(dirname "$0")/../../scripts/packages.sh"
command -v npm > /dev/null || ensure_packages npm
mkdir -p build/webtest
npm install --prefix build/webtest --no-save --no-audit --no-fund --loglevel=error \
    puppeteer-core@24.43.1 axe-core@4.10.2
