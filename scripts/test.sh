#!/usr/bin/env bash
# Sets everything up, builds the game and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole suite (soak runs excluded).
# The build and the run are the `test` presets of CMakePresets.json, so
# `ctest --preset test` by hand runs exactly this.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --test
jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs" "$@"
