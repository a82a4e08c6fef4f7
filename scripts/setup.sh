#!/usr/bin/env bash
# Installs the Debian packages that are missing (through sudo when not root):
#
#   ./scripts/setup.sh          what building and playing the game needs: the
#                               compiler, SDL2, and cairo, LAME and the fonts
#                               the asset generator draws and encodes with
#   ./scripts/setup.sh --web    that, and the browser build's (Emscripten,
#                               cwebp, Node.js; python3 serves the page)
#   ./scripts/setup.sh --test   everything the test suite needs on top: test
#                               libraries, clang for the fuzzers, clang-format
#                               and clang-tidy for the source checks, Chromium
#                               and playwright-core for the browser tests,
#                               the packaging tools
#
# Playing never needs the npm registry; only --test asks it (for the one npm
# package, pinned by tests/web/package-lock.json, unless already installed).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=play
case "${1:-}" in
  "") ;;
  --web) mode=web ;;
  --test) mode=test ;;
  -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "setup.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
  libcairo2-dev libfontconfig-dev libmp3lame-dev libmpg123-dev zlib1g-dev libpixman-1-dev
  fonts-liberation fonts-dejavu-core fonts-urw-base35
)
if [ "$mode" != play ]; then
  packages+=(emscripten node-acorn python3 webp)
  # Node.js runs Emscripten's optimiser and the browser tests. A Node.js from
  # elsewhere (with its own npm) is kept: Debian's come only when missing.
  command -v node >/dev/null || packages+=(nodejs)
fi
if [ "$mode" = test ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev clang-format clang-tidy
    chromium
    dpkg-dev debhelper file desktop-file-utils appstream lintian xvfb x11-utils
  )
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' one npm package (playwright-core, pinned by the lock
# file; it drives the system's Chromium and downloads no browser of its own).
# The installed copy is kept when it is the version the lock file pins.
if [ "$mode" = test ]; then
  web_tests=tests/web
  pinned=$(node -e "console.log(require('./$web_tests/package-lock.json').packages['node_modules/playwright-core'].version)")
  have=$(node -e "try { console.log(require('./$web_tests/node_modules/playwright-core/package.json').version) } catch { }")
  if [ "$have" != "$pinned" ]; then
    # npm keeps its cache in HOME; a HOME that cannot be written (a CI
    # account, a locked-down machine) gets one in the build folder instead.
    cache=()
    if [ -z "${HOME:-}" ] || [ ! -w "${HOME:-/nonexistent}" ]; then
      mkdir -p build/npm-cache
      cache=(--cache "$PWD/build/npm-cache")
    fi
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error "${cache[@]}")
  fi
fi
