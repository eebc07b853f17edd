#!/usr/bin/env bash
# The program in a web page: builds the static site into build/web/site/
# and serves it at http://127.0.0.1:8080/. Served from this machine's own
# address the page is a secure context, as its sound, clipboard and offline
# copy need; from any other address it must come over https.
#
#   bash scripts/web.sh          build, then serve until Ctrl+C
#   bash scripts/web.sh build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
case "$mode" in
  serve | build) ;;
  *) echo "usage: bash scripts/web.sh [build]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh
root=$PWD

# The glyph table's generator runs here, natively; its table goes into the page.
cmake -S . -B build/web/native -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCANTOPLEX_TESTS=OFF -DCANTOPLEX_BENCH=OFF >/dev/null
cmake --build build/web/native --target cantoplex_fontgen >/dev/null

# Debian's emcc needs the node modules of Debian's packages.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web/wasm -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCANTOPLEX_FONTGEN="$root/build/web/native/cantoplex_fontgen" \
  -DCANTOPLEX_WEB_SITE="$root/build/web/site" >/dev/null
cmake --build build/web/wasm

if [ "$mode" = build ]; then
  exit 0
fi
exec node scripts/serve-site.mjs build/web/site 8080
