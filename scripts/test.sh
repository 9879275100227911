#!/usr/bin/env bash
# Builds Quenvale with its tests and runs every test. Windows are drawn on
# Qt's offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages $BUILD_PACKAGES

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test --parallel "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure
