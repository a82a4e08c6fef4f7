#!/usr/bin/env bash
# The browser build: installs what is missing, builds the game with
# Emscripten into build/web/ (a static folder any web server can serve) and
# serves it at http://127.0.0.1:8000/ with Python's http.server.
#
#   ./scripts/web.sh            build, then serve (Ctrl+C stops the server)
#   ./scripts/web.sh --build    only build
#   ./scripts/web.sh --port N   serve on another port
#   --out DIR                   build in DIR (DIR/assets, DIR/wasm, the page in DIR/site)
#   --assets DIR                take the generated assets from DIR (a desktop build's)
#   --no-setup                  install nothing (the test suite's own build)
#
# The assets are drawn by the desktop asset generator (cairo), built on its
# own in build/web-assets unless --assets names them; the program is compiled
# in build/web-wasm. Both builds are incremental.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8000
out=""
assets=""
setup=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    --out) out="${2:?--out needs a folder}"; shift ;;
    --assets) assets="${2:?--assets needs a folder}"; shift ;;
    --no-setup) setup=0 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done

if [ "$setup" -eq 1 ]; then ./scripts/setup.sh --web; fi
jobs=$(nproc)
export NODE_PATH=/usr/share/nodejs

if [ -n "$out" ]; then
  mkdir -p "$out"
  out="$(cd "$out" && pwd)"
  assets_build="$out/assets-build" wasm_build="$out/wasm" site="$out/site"
else
  assets_build="$PWD/build/web-assets" wasm_build="$PWD/build/web-wasm" site="$PWD/build/web"
fi

# The assets, from the desktop toolchain (only the generator is built).
if [ -n "$assets" ]; then
  [ -f "$assets/.stamp" ] || { echo "web.sh: no generated assets in $assets" >&2; exit 1; }
  assets="$(cd "$assets" && pwd)"
else
  cmake --preset web-assets -B "$assets_build" >/dev/null
  cmake --build "$assets_build" -j "$jobs" --target assets
  assets="$assets_build/assets"
fi

# The program and the page.
emcmake cmake --preset web -B "$wasm_build" -DMP_WEB_ASSETS="$assets" -DMP_WEB_OUT="$site" >/dev/null
cmake --build "$wasm_build" -j "$jobs" --target web

if [ "$serve" -eq 1 ]; then
  echo "Mellowpaw Salon in the browser: http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
