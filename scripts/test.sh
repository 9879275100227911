#!/usr/bin/env bash
# Builds Quenvale with its tests and runs every test: once as released, once
# built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# fuzzers for a short while; then builds the core alone, without Qt, natively
# and for WebAssembly with the web page, and tests the page and its site in
# headless Chromium and Firefox and in WebKitGTK. Windows are drawn on Qt's
# offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages $BUILD_PACKAGES $TEST_PACKAGES

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test --parallel "$jobs"
ctest --test-dir build/test --output-on-failure

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUENVALE_SANITIZE=ON -DQUENVALE_BENCH=OFF
cmake --build build/sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure

# A short, bounded run of each fuzzer, built with clang and libFuzzer.
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENVALE_FUZZ=ON \
    -DQUENVALE_TESTS=OFF -DQUENVALE_BENCH=OFF
cmake --build build/fuzz --parallel "$jobs"
ctest --test-dir build/fuzz --output-on-failure

# The core alone: no Qt is looked for, and the same sources compile with
# Emscripten's em++ through CMake's Emscripten toolchain file, in build/wasm,
# with the web page on it.
cmake -S . -B build/core -DQUENVALE_CORE_ONLY=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
cmake --build build/core --parallel "$jobs"
bash scripts/web.sh --build-only
echo "Built the core without Qt in build/core and for WebAssembly in build/wasm, with the web page."

# The web page used as a person uses it, against the command line: in
# headless Chromium over WebDriver (with the site, served and offline, and
# axe-core), in headless Firefox over WebDriver BiDi, and in WebKitGTK over
# WebDriver on an X server of its own.
bash tests/web/npm_packages.sh
/usr/bin/python3 tests/web/web_test.py build/web/quenvale.html build/test/src/quenvale build/test/tests/rom_tool \
    build/webtest/node_modules
bash tests/web/firefox_test.sh build/web/quenvale.html build/test/src/quenvale build/test/tests/rom_tool
/usr/bin/python3 tests/web/webkit_test.py build/web/quenvale.html build/test/src/quenvale build/test/tests/rom_tool

# The Windows build, tested under Wine, where this machine has the Windows Qt
# that scripts/windows.sh builds once.
. scripts/windows/qt-cache.sh
if [ -e "$WINDOWS_QT/.complete" ]; then
    bash scripts/windows.sh
else
    echo "Skipped the Windows build and its Wine test: there is no Windows Qt in $WINDOWS_QT."
    echo "Build it (once per machine, half an hour to an hour) and run the test with: bash scripts/windows.sh"
fi
