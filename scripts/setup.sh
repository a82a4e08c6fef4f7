#!/usr/bin/env bash
# Installs the Debian packages the game, its asset generator, its browser
# build (Emscripten, cwebp; python3 serves it) and its tests need, only those that
# are missing (through sudo when not root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
  libcairo2-dev libmp3lame-dev zlib1g-dev libpixman-1-dev
  fonts-liberation fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  chromium
  dpkg-dev file desktop-file-utils appstream lintian
  emscripten node-acorn python3 webp
)
# Node.js and npm run the browser tests. A Node.js from elsewhere (with its own
# npm) is kept: Debian's packages are added only when the commands are missing.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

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

# The browser tests' one npm package (playwright-core, pinned by the lock file;
# it drives the system's Chromium and downloads no browser of its own).
web_tests="$(dirname "$0")/../tests/web"
if [ ! -d "$web_tests/node_modules/playwright-core" ]; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
