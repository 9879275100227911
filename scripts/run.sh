#!/usr/bin/env bash
# Builds Quenvale and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages $BUILD_PACKAGES

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUENVALE_TESTS=OFF -DQUENVALE_BENCH=OFF
cmake --build build/release --parallel "$(nproc)" --target quenvale
exec build/release/src/quenvale
