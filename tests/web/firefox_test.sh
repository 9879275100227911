#!/usr/bin/env bash
# Runs firefox_test.mjs: installs puppeteer-core from the npm registry into
# build/webtest (it downloads no browser: the test drives Debian's
# firefox-esr), with npm from Debian where the machine has none.
#     firefox_test.sh PAGE QUENVALE ROM_TOOL
set -euo pipefail
here=$(dirname "$0")
. "$here/../../scripts/packages.sh"
command -v npm > /dev/null || ensure_packages npm
modules=build/webtest
mkdir -p "$modules"
npm install --prefix "$modules" --no-save --no-audit --no-fund --loglevel=error puppeteer-core@26.1.0
node "$here/firefox_test.mjs" "$1" "$2" "$3" "$modules/node_modules"
