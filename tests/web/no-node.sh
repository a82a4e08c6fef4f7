#!/bin/sh
# Stands in for node when CMake found none, so the browser tests fail and say why.
echo "node was not found when the build was configured: run ./scripts/setup.sh, then configure again" >&2
exit 1
