#!/bin/sh
# The upstream source tarball, the one Debian's source package is built on:
#
#   source-tarball.sh SOURCE_DIR OUT_DIR     writes OUT_DIR/mellowpaw_VERSION.orig.tar.xz
#
# It holds the files of the source tree as it stands (in a git checkout the
# tracked and the new, not the ignored), less debian/, which the source
# package carries on its own. Names are sorted and owners and times fixed
# (the time from debian/changelog), so the same files make the same bytes.
set -eu
src=$(cd "${1:?source dir}" && pwd)
out=${2:?out dir}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(sed -n '1s/^mellowpaw (\([^-)]*\).*/\1/p' "$src/debian/changelog")
[ -n "$version" ] || { echo "source-tarball: no version in $src/debian/changelog" >&2; exit 1; }
epoch=$(cd "$src" && dpkg-parsechangelog -S Timestamp)
list=$(mktemp)
trap 'rm -f "$list"' EXIT
# (A checkout that belongs to another user is read all the same.)
g() { git -c safe.directory="$src" -C "$src" "$@"; }
if g rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    g ls-files -z --cached --others --exclude-standard
else
    (cd "$src" && find . \( -name .git -o -path './build*' -o -path './obj-*' -o -name node_modules \) -prune -o \
        -type f -print0 | sed -z 's|^\./||')
fi | tr '\0' '\n' | grep -v -E '^(debian/|obj-)' | while IFS= read -r f; do
    # Tracked files deleted in the tree are left out.
    [ -f "$src/$f" ] && printf '%s\n' "$f"
done | LC_ALL=C sort >"$list"
tar -C "$src" --transform "s|^|mellowpaw-$version/|" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$epoch" --clamp-mtime --mode=u+rw,go+r,go-w --format=gnu --no-recursion --verbatim-files-from \
    -T "$list" -c | xz -6 -T1 >"$out/mellowpaw_$version.orig.tar.xz"
echo "$out/mellowpaw_$version.orig.tar.xz"
