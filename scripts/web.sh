#!/usr/bin/env bash
# Builds the web page, build/web/quenvale.html: one file with the core,
# compiled to WebAssembly with Emscripten, inside it; and build/web/site/,
# the same page as index.html with its manifest, icons and service worker,
# for any static host. Then serves build/web/site/ on 127.0.0.1 until
# stopped; with --build-only it only builds them.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    "" | --build-only) ;;
    *) echo "Usage: bash scripts/web.sh [--build-only]" >&2; exit 2 ;;
esac
. scripts/packages.sh
ensure_packages $WEB_PACKAGES

# Emscripten's tools run on node and find Debian's acorn there whatever node
# this is.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/wasm -DQUENVALE_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Release
cmake --build build/wasm --parallel "$(nproc)"
mkdir -p build/web
cp build/wasm/src/web/quenvale.html build/web/quenvale.html
rm -rf build/web/site
cp -r build/wasm/src/web/site build/web/site
echo "Built build/web/quenvale.html ($(stat -c %s build/web/quenvale.html) bytes) and the site, build/web/site/."
if [ "${1:-}" = --build-only ]; then
    exit 0
fi

port=${QUENVALE_WEB_PORT:-8036}
echo "Serving build/web/site/ at http://127.0.0.1:$port/ (Ctrl+C stops)."
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
