#!/usr/bin/env bash
# Runs firefox_test.mjs with the npm packages of npm_packages.sh.
#     firefox_test.sh PAGE QUENVALE ROM_TOOL
set -euo pipefail
here=$(dirname "$0")
bash "$here/npm_packages.sh"
node "$here/firefox_test.mjs" "$1" "$2" "$3" build/webtest/node_modules
