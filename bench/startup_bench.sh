#!/usr/bin/env bash
# Builds Quenvale and the minimal window as released and compares their
# start-up time and memory on an X server of their own: startup_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages $BUILD_PACKAGES xvfb openbox xdotool x11-utils dbus at-spi2-core python3 python3-xlib

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --parallel "$(nproc)" --target quenvale minimal_window rom_tool >/dev/null
/usr/bin/python3 bench/startup_bench.py build/bench/src/quenvale build/bench/bench/minimal_window \
    build/bench/tests/rom_tool "${1:-31}"
