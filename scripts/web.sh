#!/usr/bin/env bash
# The browser build: installs what is missing, builds the game with
# Emscripten into build/web/ (a static folder any web server can serve) and
# serves it at http://127.0.0.1:8000/ with Python's http.server.
#
#   ./scripts/web.sh            build, then serve (Ctrl+C stops the server)
#   ./scripts/web.sh --build    only build
#   ./scripts/web.sh --port N   serve on another port
#
# The assets are drawn by the desktop asset generator (cairo), built on its
# own in build/web-assets; the program is compiled in build/web-wasm. Both
# builds are incremental.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done

./scripts/setup.sh
jobs=$(nproc)
export NODE_PATH=/usr/share/nodejs

# The assets, from the desktop toolchain (only the generator is built).
cmake -S . -B build/web-assets -G Ninja -DCMAKE_BUILD_TYPE=Release -DMP_TESTS=OFF >/dev/null
cmake --build build/web-assets -j "$jobs" --target assets

# The program and the page.
emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DMP_TESTS=OFF \
  -DMP_WEB_ASSETS="$PWD/build/web-assets/assets" -DMP_WEB_OUT="$PWD/build/web" >/dev/null
cmake --build build/web-wasm -j "$jobs" --target web

if [ "$serve" -eq 1 ]; then
  echo "Mellowpaw Salon in the browser: http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi
