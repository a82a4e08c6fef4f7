#!/bin/sh
# Re-encodes the generated PNG pictures as lossless WebP for the browser
# build: the same pixels, alpha included, in about half the bytes. Only
# pictures whose WebP is missing or older than the PNG are encoded, several
# at once. A picture cwebp cannot encode is left out (the site then ships the
# PNG).
#   webp-convert.sh ASSETS_DIR CACHE_DIR JOBS
set -eu
assets=$1 cache=$2 jobs=$3
command -v cwebp >/dev/null || { echo "webp-convert: cwebp is missing (Debian's webp); shipping PNG" >&2; exit 0; }
mkdir -p "$cache"
cd "$assets"
find . -name '*.png' | while read -r f; do
  out="$cache/${f%.png}.webp"
  [ "$out" -nt "$f" ] || printf '%s\0' "$f"
done | xargs -0 -r -P "$jobs" -n 8 sh -c '
  cache=$0
  for f in "$@"; do
    out="$cache/${f%.png}.webp"
    mkdir -p "$(dirname "$out")"
    if cwebp -quiet -lossless -z 2 -exact "$f" -o "$out.part"; then mv "$out.part" "$out"; else rm -f "$out.part"; fi
  done' "$cache"
