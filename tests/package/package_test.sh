#!/usr/bin/env bash
# The .deb, built, unpacked and checked the way a player's machine meets it.
#
#   package_test.sh build    SOURCE_DIR DIR VERSION [CMAKE_ARGS...]
#   package_test.sh contents SOURCE_DIR DIR VERSION
#   package_test.sh play     SOURCE_DIR DIR VERSION
#   package_test.sh lint     SOURCE_DIR DIR VERSION
#
# build: configures DIR as a plain release build without tests, makes the
#   package there (cmake --build DIR --target package) and unpacks it with
#   dpkg-deb -x into DIR/unpacked.
# contents: the package's file list, owners, modes, control fields and
#   dependencies.
# play: the unpacked binary, with the build tree's assets out of reach, plays
#   from start-up to the activity chooser and meets no missing file.
# lint: desktop-file-validate, appstreamcli validate and lintian.
set -euo pipefail
# (A reader that stops early, such as grep -q, would fail its pipeline here:
# the checks read their whole input.)

step=${1:?step}
src=${2:?source dir}
dir=${3:?package build dir}
version=${4:?version}
shift 4
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

arch=$(dpkg --print-architecture)
deb="$dir/mellowpaw_${version}_${arch}.deb"
unpacked="$dir/unpacked"
app_id=org.mellowpaw.salon

fail() {
    echo "package_test: $*" >&2
    exit 1
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "needs $tool (scripts/setup.sh installs it)"
    done
}

case "$step" in
build)
    need dpkg-deb dpkg-shlibdeps file
    cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMP_TESTS=OFF "$@" >/dev/null
    rm -f "$dir"/mellowpaw_*.deb
    cmake --build "$dir" --target package
    [ -f "$deb" ] || fail "no $deb after the package build"
    # What the build drew at twice the density, for the file list (the play
    # step hides the assets folder while it runs).
    if [ -d "$dir/assets/2x" ]; then
        (cd "$dir/assets/2x" && find . -type f ! -name '.*' | sed 's|^\./||' | sort) >"$dir/assets-2x.list"
    else
        : >"$dir/assets-2x.list"
    fi
    rm -rf "$unpacked"
    dpkg-deb -x "$deb" "$unpacked"
    ;;

contents)
    need dpkg-deb readelf dpkg-query file
    [ -f "$deb" ] || fail "no $deb: package.build did not run"
    errors=0
    bad() {
        echo "package_test: $*" >&2
        errors=$((errors + 1))
    }

    # Control fields.
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = mellowpaw ] || bad "Package is '$(field Package)'"
    [ "$(field Version)" = "$version" ] || bad "Version is '$(field Version)', the project's is $version"
    [ "$(field Architecture)" = "$arch" ] || bad "Architecture is '$(field Architecture)'"
    [ "$(field Section)" = games ] || bad "Section is '$(field Section)'"
    [ -n "$(field Maintainer)" ] || bad "no Maintainer"
    [ "$(field Description | wc -l)" -gt 3 ] || bad "the Description has no long text"

    # Every file with its owner and mode: root's, the game executable, the
    # rest readable by all and written by none but root.
    listing=$(dpkg-deb -c "$deb")
    # (Names may hold spaces: the path is everything after the fifth column.)
    paths=$(sed -E 's/^([^ ]+ +){5}//' <<<"$listing")
    files=$(paste -d' ' <(cut -c1 <<<"$listing") <(echo "$paths") | sed -n 's|^- \./|/|p' | sort)
    while read -r mode owner _ _ _ path; do
        [ "$owner" = root/root ] || bad "$path belongs to $owner"
        case "$mode" in
        d*) [ "$mode" = drwxr-xr-x ] || bad "folder $path is $mode" ;;
        *) if [ "$path" = ./usr/bin/mellowpaw ]; then
               [ "$mode" = -rwxr-xr-x ] || bad "$path is $mode"
           else
               [ "$mode" = -rw-r--r-- ] || bad "$path is $mode"
           fi ;;
        esac
    done <<<"$listing"

    # The file list: the game, its menu entry, icons, metainfo, manual page
    # and Debian's papers (and lintian's note on them), and under
    # share/mellowpaw exactly what the asset generator makes and, in 2x/,
    # what the build drew at twice the density (less the icons, which go to
    # the icon theme).
    expected=$(
        echo /usr/bin/mellowpaw
        echo "/usr/share/applications/$app_id.desktop"
        echo "/usr/share/metainfo/$app_id.metainfo.xml"
        for size in 48 64 128 256 512; do
            echo "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        done
        echo /usr/share/man/man6/mellowpaw.6.gz
        echo /usr/share/doc/mellowpaw/copyright
        echo /usr/share/doc/mellowpaw/changelog.gz
        echo /usr/share/lintian/overrides/mellowpaw
        "$dir/assetgen" --list | cut -f2 | grep -v '^icon_' | sed 's|^|/usr/share/mellowpaw/|'
        grep -v '^icon_' "$dir/assets-2x.list" | sed 's|^|/usr/share/mellowpaw/2x/|' || true
    )
    expected=$(sort <<<"$expected")
    if [ "$files" != "$expected" ]; then
        bad "the file list differs from what was expected (< package, > expected):"
        diff <(echo "$files") <(echo "$expected") >&2 || true
    fi

    # Icons of their sizes; a stripped executable.
    for size in 48 64 128 256 512; do
        icon="$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        file -b "$icon" | grep "PNG image data, $size x $size," >/dev/null || bad "$icon: $(file -b "$icon")"
    done
    file -b "$unpacked/usr/bin/mellowpaw" | grep ", stripped" >/dev/null || bad "the executable is not stripped"

    # Dependencies: every library the executable links directly is named, by
    # the package that holds it here, with a lowest version; no development
    # package; the fonts the game reads.
    depends=$(field Depends)
    echo "Depends: $depends"
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//')
    libs=$(readelf -d "$unpacked/usr/bin/mellowpaw" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$libs" ] || bad "readelf found no linked libraries"
    for lib in $libs; do
        path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !p { p = $NF } END { print p }')
        [ -n "$path" ] || { bad "$lib is not installed here"; continue; }
        owner=""
        for p in "$path" "$(readlink -f "$path")" "/usr$path" "/usr$(readlink -f "$path")"; do
            owner=$(dpkg-query -S "$p" 2>/dev/null | awk -F: 'NR == 1 { print $1 }') || true
            [ -n "$owner" ] && break
        done
        [ -n "$owner" ] || { bad "no package holds $lib ($path)"; continue; }
        awk -v o="$owner" -v a="$owner:$arch" 'index($0, o " (>= ") == 1 || index($0, a " (>= ") == 1 { found = 1 }
                                              END { exit !found }' <<<"$names" ||
            bad "$lib is in $owner, which Depends does not name with a version"
    done
    if grep -q -- '-dev\b' <<<"$names"; then bad "Depends names a development package"; fi
    grep -Eq '^fonts-liberation \| fonts-liberation2 \| fonts-dejavu-core$' <<<"$names" || bad "Depends does not name the fonts"

    [ "$errors" -eq 0 ] || fail "$errors problems with $deb"
    ;;

play)
    bin="$unpacked/usr/bin/mellowpaw"
    [ -x "$bin" ] || fail "no $bin: package.build did not run"
    [ "$("$bin" --version)" = "mellowpaw $version" ] || fail "--version says '$("$bin" --version)'"

    # The build tree's assets are where the binary was built to look last:
    # hide them, and play from a folder of its own.
    # (A run stopped before it put them back leaves them hidden: the next
    # package build makes them again.)
    hidden="$dir/assets.out-of-reach"
    rm -rf "$hidden"
    [ -d "$dir/assets" ] || fail "no $dir/assets: the package build made none"
    work=$(mktemp -d)
    mv "$dir/assets" "$hidden"
    trap 'mv "$hidden" "$dir/assets"; rm -rf "$work"' EXIT
    cat >"$work/play.txt" <<'EOF'
# From start-up: the loading card, Play, the title screen, Play, the chooser.
wait 9
tap 513 74
wait 2.5
tap 522 125
wait 2.5
screenshot chooser.png
EOF
    status=0
    (cd "$work" && "$bin" --script play.txt >trace.txt 2>err.txt) || status=$?
    cat "$work/err.txt" >&2
    [ "$status" -eq 0 ] || fail "the unpacked game stopped with status $status"
    grep -q ' scene LevelScreen' "$work/trace.txt" || fail "the play did not reach the chooser"
    if grep ' missing ' "$work/trace.txt" >&2; then
        fail "the unpacked game misses files"
    fi
    file -b "$work/chooser.png" | grep "PNG image data, 1024 x 768," >/dev/null || fail "no screenshot of the chooser"
    ;;

lint)
    need desktop-file-validate appstreamcli lintian
    [ -d "$unpacked" ] || fail "no $unpacked: package.build did not run"
    desktop="$unpacked/usr/share/applications/$app_id.desktop"
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    appstreamcli validate --no-net --pedantic --strict "$unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "appstreamcli validate found problems"
    # Errors and warnings fail; the informational tags are printed.
    out=$(lintian --info --display-info --fail-on error,warning "$deb" 2>&1) || {
        echo "$out" >&2
        fail "lintian found problems"
    }
    echo "$out"
    ;;

*)
    fail "unknown step '$step'"
    ;;
esac
