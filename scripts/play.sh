#!/usr/bin/env bash
# Sets everything up, builds the game and its assets, and opens the game
# window. Extra arguments go to the game (for example --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mellowpaw
exec ./build/release/mellowpaw "$@"
