#!/bin/sh
# Takes the screenshots the metainfo shows: each NAME.txt in SCRIPTS is
# played by the script host from its first line, and its last frame is
# written to OUT/NAME.png. The clock is virtual and the script fixes the
# random draws, so the same build makes the same pictures.
#
#   screenshots.sh GAME ASSETS SCRIPTS OUT NAME...
set -eu
game=$1 assets=$2 scripts=$3 out=$4
shift 4
for name in "$@"; do
    # Written under a temporary name and renamed, so a run stopped half way
    # leaves no picture that looks finished.
    { cat "$scripts/$name.txt"; echo "screenshot $out/$name.png.part"; } |
        "$game" --no-generated-assets --assets "$assets" --script - >/dev/null
    mv "$out/$name.png.part" "$out/$name.png"
done
