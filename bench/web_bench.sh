#!/usr/bin/env bash
# Builds the web page and the native measure of the core's change (as
# released, -O3 both), makes the fixture's 1 MiB Red ROM (or takes the ROM
# given) and runs web_bench.py in headless Chromium; then Lighthouse 12.2.3
# (from the npm registry, pinned, into build/lighthouse) three times on the
# site, build/web/site/, served from 127.0.0.1 (web_lighthouse.py).
#     bash bench/web_bench.sh [ROM [ROUNDS]]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages $BUILD_PACKAGES chromium chromium-driver python3-selenium
command -v npm > /dev/null || ensure_packages npm
bash scripts/web.sh --build-only > /dev/null

cmake -S . -B build/bench-core -DQUENVALE_CORE_ONLY=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/bench-core --parallel 2 > /dev/null
libraries=build/bench-core/src
g++ -std=c++20 -O3 -DNDEBUG -Isrc bench/core_change.cpp src/web/pagechange.cpp \
    $libraries/starters/libquenvale_starters.a $libraries/patchfile/libquenvale_patchfile.a \
    $libraries/game/libquenvale_game.a $libraries/bytes/libquenvale_bytes.a -o build/bench-core/core_change

rom=${1:-}
if [ -z "$rom" ]; then
    cmake -S . -B build/test > /dev/null
    cmake --build build/test --parallel 2 --target rom_tool > /dev/null
    rom=build/bench-core/red.gb
    build/test/tests/rom_tool retail "$rom" red
fi
/usr/bin/python3 bench/web_bench.py build/web/quenvale.html "$rom" build/bench-core/core_change "${2:-21}"
npm install --prefix build/lighthouse --no-save --no-audit --no-fund --loglevel=error lighthouse@12.2.3
/usr/bin/python3 bench/web_lighthouse.py build/web/site build/lighthouse/node_modules/lighthouse/cli/index.js 3
