#!/usr/bin/env bash
# Shows that the Debian packages are reproducible: the source tree is built
# twice with dpkg-buildpackage, one build after the other, in two folders of
# different names and depths, with a different time zone, umask, locale and
# number of jobs, SOURCE_DATE_EPOCH taken from debian/changelog for both;
# then every package file of the two builds is compared by its sha256 sum.
#
#   packaging/reproducible.sh [WORK_DIR]     (default: a new folder in /tmp)
#
# Exit status 0 when all are byte-identical, 1 when any differs (the files
# that differ inside the packages are listed). Each build is a full release
# build with its generated assets and screenshots: two to three and a half
# minutes for both with four jobs.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/mellowpaw-reproducible-XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
version=$(cd "$src" && dpkg-parsechangelog -S Version)
upstream=${version%-*}
SOURCE_DATE_EPOCH=$(cd "$src" && dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" -R)), from debian/changelog"

# build FOLDER JOBS TZ UMASK LOCALE
build() {
    local out=$1 jobs=$2 zone=$3 mask=$4 locale=$5
    rm -rf "$out"
    mkdir -p "$out/home"
    "$src/packaging/source-tarball.sh" "$src" "$out" >/dev/null
    mkdir -p "$out/mellowpaw-$upstream"
    tar -C "$out/mellowpaw-$upstream" --strip-components=1 -xJf "$out/mellowpaw_$upstream.orig.tar.xz"
    cp -a "$src/debian" "$out/mellowpaw-$upstream/"
    echo "building in $out/mellowpaw-$upstream (jobs $jobs, TZ=$zone, umask $mask, LC_ALL=$locale), from $(date -u +%T)"
    (
        cd "$out/mellowpaw-$upstream"
        umask "$mask"
        HOME="$out/home" TZ="$zone" LC_ALL="$locale" DEB_BUILD_OPTIONS="parallel=$jobs" \
            dpkg-buildpackage -us -uc >"$out/build.log" 2>&1
    ) || {
        tail -n 40 "$out/build.log" >&2
        echo "reproducible: the build in $out failed (its log: $out/build.log)" >&2
        exit 1
    }
}

start=$(date +%s)
build "$work/first" 4 UTC 022 C.UTF-8
build "$work/second/a/much/longer/path/to/build/in" 3 Pacific/Auckland 002 C
echo "both builds in $(($(date +%s) - start)) s"

status=0
cd "$work/first"
for f in *.deb *.dsc *.debian.tar.xz *.orig.tar.xz; do
    other="$work/second/a/much/longer/path/to/build/in/$f"
    a=$(sha256sum "$f" | cut -d' ' -f1)
    b=$( [ -f "$other" ] && sha256sum "$other" | cut -d' ' -f1 || echo missing)
    echo "$f"
    echo "  first  $a"
    echo "  second $b"
    if [ "$a" != "$b" ]; then
        echo "  DIFFERENT"
        status=1
        case "$f" in
        *.deb)
            rm -rf "$work/diff" && mkdir -p "$work/diff/1" "$work/diff/2"
            dpkg-deb -R "$f" "$work/diff/1" && dpkg-deb -R "$other" "$work/diff/2"
            diff -rq "$work/diff/1" "$work/diff/2" | sed 's/^/    /' || true
            ;;
        esac
    fi
done
[ "$status" -eq 0 ] && echo "reproducible: every package is byte-identical"
exit "$status"
