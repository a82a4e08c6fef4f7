#!/usr/bin/env bash
# The Debian packages, built from the source tree as a distribution builds
# them, unpacked and checked the way a player's machine meets them.
#
#   package_test.sh build    SOURCE_DIR DIR VERSION
#   package_test.sh contents SOURCE_DIR DIR VERSION
#   package_test.sh play     SOURCE_DIR DIR VERSION
#   package_test.sh window   SOURCE_DIR DIR VERSION
#   package_test.sh lint     SOURCE_DIR DIR VERSION
#   package_test.sh prefix   SOURCE_DIR DIR VERSION BUILD_DIR
#
# build: copies the source tree to DIR/mellowpaw-VERSION, makes the upstream
#   tarball beside it (packaging/source-tarball.sh) and runs
#   dpkg-buildpackage -us -uc there: the source package and the binary
#   packages mellowpaw and mellowpaw-data, in DIR; both unpacked with
#   dpkg-deb -x into DIR/unpacked.
# contents: control fields, file lists, owners, modes and dependencies.
# play: the unpacked game, which knows no build tree, plays from start-up to
#   the activity chooser on its installed files and misses none.
# window: the unpacked game's window on a virtual X screen (Xvfb) carries its
#   icon (_NET_WM_ICON, read with xprop).
# lint: the menu entry and metainfo validators, and lintian -I -E --pedantic
#   on the three packages.
# prefix: cmake --install of BUILD_DIR (the test build) into DIR/prefix: the
#   files a prefix install keeps in bin/ and share/, and the installed game
#   plays on its own share/mellowpaw.
#
# Nothing here needs root or a writable HOME: the build runs without root
# (Rules-Requires-Root: no) and every tool gets a HOME inside DIR.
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
src=$(cd "$src" && pwd)

arch=$(dpkg --print-architecture)
debian_version=$(cd "$src" && dpkg-parsechangelog -S Version)
deb="$dir/mellowpaw_${debian_version}_${arch}.deb"
data_deb="$dir/mellowpaw-data_${debian_version}_all.deb"
dsc="$dir/mellowpaw_${debian_version}.dsc"
tree="$dir/mellowpaw-$version"
unpacked="$dir/unpacked"
app_id=org.mellowpaw.salon
game=/usr/games/mellowpaw
data=/usr/share/games/mellowpaw

export HOME="$dir/home" XDG_CACHE_HOME="$dir/home/.cache" XDG_CONFIG_HOME="$dir/home/.config"
export LC_ALL=C.UTF-8
mkdir -p "$HOME"

fail() {
    echo "package_test: $*" >&2
    exit 1
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "needs $tool (scripts/setup.sh installs it)"
    done
}

# The game at BIN, with no build tree to fall back on (or one it must not
# use), plays from start-up to the activity chooser and misses no file.
play_to_chooser() {
    local bin=$1 work status
    [ -x "$bin" ] || fail "no $bin: the build step did not run"
    [ "$("$bin" --version)" = "mellowpaw $version" ] || fail "--version says '$("$bin" --version)'"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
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
    (cd "$work" && SDL_AUDIODRIVER=dummy "$bin" --script play.txt >trace.txt 2>err.txt) || status=$?
    cat "$work/err.txt" >&2
    [ "$status" -eq 0 ] || fail "the game stopped with status $status"
    grep -q ' scene LevelScreen' "$work/trace.txt" || fail "the play did not reach the chooser"
    if grep ' missing ' "$work/trace.txt" >&2; then
        fail "the game misses files"
    fi
    if grep 'not installed where it looks' "$work/err.txt" >/dev/null; then fail "the game did not find its installed files"; fi
    file -b "$work/chooser.png" | grep "PNG image data, 1024 x 768," >/dev/null || fail "no screenshot of the chooser"
    rm -rf "$work"
    trap - EXIT
}

case "$step" in
build)
    need dpkg-buildpackage dpkg-deb dh xz
    [ "${debian_version%-*}" = "$version" ] ||
        fail "debian/changelog's version $debian_version is not the project's $version"
    rm -rf "$tree" "$unpacked" "$dir"/mellowpaw*_*
    "$src/packaging/source-tarball.sh" "$src" "$dir" >/dev/null
    mkdir -p "$tree"
    tar -C "$tree" --strip-components=1 -xJf "$dir/mellowpaw_$version.orig.tar.xz"
    cp -a "$src/debian" "$tree/"
    # Two jobs, as the suite gives this test two processors; no debug
    # symbols package, which nothing here looks at (packaging/reproducible.sh
    # builds and compares it); and the packages compressed with gzip rather
    # than dpkg-deb's xz: the data is PNG and MP3, which xz takes 15 s to
    # make 1 % smaller, and nothing checked here depends on the compressor.
    (cd "$tree" && DEB_BUILD_OPTIONS="parallel=2 noautodbgsym" DPKG_DEB_COMPRESSOR_TYPE=gzip \
        dpkg-buildpackage -us -uc) >"$dir/build.log" 2>&1 || {
        tail -n 60 "$dir/build.log" >&2
        fail "dpkg-buildpackage failed (the whole log: $dir/build.log)"
    }
    for f in "$deb" "$data_deb" "$dsc"; do
        [ -f "$f" ] || fail "no $f after the package build"
    done
    mkdir -p "$unpacked"
    dpkg-deb -x "$deb" "$unpacked"
    dpkg-deb -x "$data_deb" "$unpacked"
    ;;

contents)
    need dpkg-deb readelf dpkg-query file
    [ -f "$deb" ] && [ -f "$data_deb" ] || fail "no packages in $dir: package.build did not run"
    build="$tree/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)"
    errors=0
    bad() {
        echo "package_test: $*" >&2
        errors=$((errors + 1))
    }

    # Control fields of both packages.
    field() { dpkg-deb -f "$1" "$2"; }
    while read -r file package architecture; do
        [ "$(field "$file" Package)" = "$package" ] || bad "$file: Package is '$(field "$file" Package)'"
        [ "$(field "$file" Version)" = "$debian_version" ] ||
            bad "$file: Version is '$(field "$file" Version)', not $debian_version"
        [ "$(field "$file" Architecture)" = "$architecture" ] ||
            bad "$file: Architecture is '$(field "$file" Architecture)', not $architecture"
        [ "$(field "$file" Section)" = games ] || bad "$file: Section is '$(field "$file" Section)'"
        [ "$(field "$file" Maintainer)" = "$(cd "$src" && grep '^Maintainer:' debian/control | cut -d' ' -f2-)" ] ||
            bad "$file: the Maintainer is not debian/control's"
        [ "$(field "$file" Description | wc -l)" -gt 3 ] || bad "$file: the Description has no long text"
    done <<EOF
$deb mellowpaw $arch
$data_deb mellowpaw-data all
EOF
    # The Debian revision is there.
    case "$debian_version" in *-[0-9]*) ;; *) bad "the version $debian_version has no Debian revision" ;; esac

    # Every file with its owner and mode: root's, the game executable, the
    # rest readable by all and written by none but root.
    listing() { dpkg-deb -c "$1"; }
    # (Names may hold spaces: the path is everything after the fifth column.)
    files_of() {
        local l
        l=$(listing "$1")
        paste -d' ' <(cut -c1 <<<"$l") <(sed -E 's/^([^ ]+ +){5}//' <<<"$l") | sed -n 's|^- \./|/|p' | sort
    }
    for file in "$deb" "$data_deb"; do
        while read -r mode owner _ _ _ path; do
            [ "$owner" = root/root ] || bad "$path belongs to $owner"
            case "$mode" in
            d*) [ "$mode" = drwxr-xr-x ] || bad "folder $path is $mode" ;;
            *) if [ "$path" = ".$game" ]; then
                   [ "$mode" = -rwxr-xr-x ] || bad "$path is $mode"
               else
                   [ "$mode" = -rw-r--r-- ] || bad "$path is $mode"
               fi ;;
            esac
        done < <(listing "$file")
    done

    # The game: the executable, its menu entry, icons, metainfo, manual page
    # and papers.
    expected=$(
        echo "$game"
        echo "/usr/share/applications/$app_id.desktop"
        echo "/usr/share/metainfo/$app_id.metainfo.xml"
        for size in 48 64 128 256 512; do
            echo "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        done
        echo /usr/share/man/man6/mellowpaw.6.gz
        for f in copyright changelog.gz changelog.Debian.gz README.md.gz; do echo "/usr/share/doc/mellowpaw/$f"; done
    )
    files=$(files_of "$deb")
    if [ "$files" != "$(sort <<<"$expected")" ]; then
        bad "mellowpaw's file list differs from what was expected (< package, > expected):"
        diff <(echo "$files") <(sort <<<"$expected") >&2 || true
    fi
    # The data: exactly what the asset generator makes (the menu's icons go
    # to the icon theme; the window's stays), what the build drew at twice
    # the density, and the screenshots.
    expected=$(
        "$build/assetgen" --list | cut -f2 | grep -v '^icon_' | sed "s|^|$data/|"
        echo "$data/icon_128.png"
        (cd "$build/assets/2x" && find . -type f ! -name '.*' | sed 's|^\./||') | grep -v '^icon_' |
            sed "s|^|$data/2x/|" || true
        for shot in title chooser spa bath dressup restaurant; do echo "$data/screenshots/$shot.png"; done
        for f in copyright changelog.gz changelog.Debian.gz; do echo "/usr/share/doc/mellowpaw-data/$f"; done
    )
    files=$(files_of "$data_deb")
    if [ "$files" != "$(sort <<<"$expected")" ]; then
        bad "mellowpaw-data's file list differs from what was expected (< package, > expected):"
        diff <(echo "$files") <(sort <<<"$expected") >&2 || true
    fi

    # Icons and screenshots of their sizes; a stripped executable that knows
    # no build folder.
    for size in 48 64 128 256 512; do
        icon="$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        file -b "$icon" | grep "PNG image data, $size x $size," >/dev/null || bad "$icon: $(file -b "$icon")"
    done
    for shot in "$unpacked$data"/screenshots/*.png; do
        file -b "$shot" | grep "PNG image data, 1024 x 768," >/dev/null || bad "$shot: $(file -b "$shot")"
    done
    file -b "$unpacked$game" | grep ", stripped" >/dev/null || bad "the executable is not stripped"
    if grep -a -F "$dir" "$unpacked$game" >/dev/null; then bad "the executable holds the build folder's path"; fi

    # Dependencies: the data of the same version; every library the
    # executable links directly, by the package that holds it here, with a
    # lowest version; no development package; the fonts the game reads.
    depends=$(field "$deb" Depends)
    echo "Depends: $depends"
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//')
    grep -Fx "mellowpaw-data (= $debian_version)" <<<"$names" >/dev/null ||
        bad "Depends does not name mellowpaw-data (= $debian_version)"
    libs=$(readelf -d "$unpacked$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$libs" ] || bad "readelf found no linked libraries"
    # (ldconfig is in /sbin, which a user's PATH may not have.)
    ldconfig=$(command -v ldconfig || echo /sbin/ldconfig)
    for lib in $libs; do
        path=$("$ldconfig" -p | awk -v l="$lib" '$1 == l && !p { p = $NF } END { print p }')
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
    [ "$(field "$data_deb" Multi-Arch)" = foreign ] || bad "mellowpaw-data is not Multi-Arch: foreign"

    [ "$errors" -eq 0 ] || fail "$errors problems with the packages"
    ;;

play)
    play_to_chooser "$unpacked$game"
    ;;

prefix)
    build=${1:?build dir}
    root="$dir/prefix"
    rm -rf "$root"
    cmake --install "$build" --prefix "$root" >/dev/null
    errors=0
    for f in bin/mellowpaw share/mellowpaw/loding_screen_bg.png share/mellowpaw/2x/loding_screen_bg.png \
        share/mellowpaw/icon_128.png share/mellowpaw/screenshots/chooser.png \
        "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
        "share/icons/hicolor/512x512/apps/$app_id.png" share/man/man6/mellowpaw.6.gz \
        share/doc/mellowpaw/README.md share/doc/mellowpaw/LICENSE share/doc/mellowpaw/NEWS; do
        [ -f "$root/$f" ] || { echo "package_test: the prefix install has no $f" >&2; errors=$((errors + 1)); }
    done
    [ "$errors" -eq 0 ] || fail "$errors files missing from the prefix install"
    play_to_chooser "$root/bin/mellowpaw"
    ;;

window)
    need Xvfb xprop
    bin="$unpacked$game"
    [ -x "$bin" ] || fail "no $bin: package.build did not run"
    work=$(mktemp -d)
    xvfb_pid="" game_pid=""
    cleanup() {
        [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
        [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
        wait 2>/dev/null || true
        rm -rf "$work"
    }
    trap cleanup EXIT
    # Xvfb picks a free display itself and writes its number.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { cat "$work/xvfb.err" >&2; fail "Xvfb did not start"; }
    export DISPLAY=":$(cat "$work/display")"
    SDL_AUDIODRIVER=dummy "$bin" --renderer soft >"$work/game.out" 2>&1 &
    game_pid=$!
    # The property as numbers: width, height, then the first row's middle
    # pixel (ARGB), which a blank icon would have transparent.
    icon=""
    for _ in $(seq 150); do
        icon=$(xprop -name "Mellowpaw Salon" -f _NET_WM_ICON 32c ' $0 $1 $8258\n' _NET_WM_ICON 2>/dev/null) || true
        case "$icon" in "_NET_WM_ICON(CARDINAL) "*) break ;; esac
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    read -r _ width height pixel <<<"$icon" || true
    if [ "${width:-}" != 128 ] || [ "${height:-}" != 128 ]; then
        cat "$work/game.out" >&2
        fail "the window has no 128 x 128 _NET_WM_ICON: '$icon'"
    fi
    # The middle of the icon is the kitten's face: opaque.
    [ $((pixel >> 24 & 255)) -eq 255 ] || fail "the icon's middle pixel is not opaque: $pixel"
    echo "the window's icon: ${width} x ${height}, middle pixel $(printf '%#010x' "$pixel")"
    ;;

lint)
    need lintian
    [ -d "$unpacked" ] || fail "no $unpacked: package.build did not run"
    "$src/tests/package/validate.sh" "$unpacked/usr/share/applications/$app_id.desktop" \
        "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
    # Every tag is printed. Errors and warnings fail, but for these, which
    # are explained here rather than overridden in the packages:
    #   initial-upload-closes-no-bugs: a first upload to Debian closes its
    #     "intent to package" bug; the project has none to close, and a
    #     Debian maintainer who files one names it in their first entry.
    explained='initial-upload-closes-no-bugs'
    out=$(lintian -I -E --pedantic "$deb" "$data_deb" "$dsc" 2>&1) || {
        echo "$out" >&2
        fail "lintian did not run"
    }
    echo "$out"
    faults=$(grep -E '^[EW]: ' <<<"$out" | grep -v -E "^[EW]: [^ ]+( source)?: ($explained)( |$)" || true)
    [ -z "$faults" ] || fail "lintian found problems: $faults"
    ;;

*)
    fail "unknown step '$step'"
    ;;
esac
