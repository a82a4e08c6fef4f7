#!/usr/bin/env bash
# The fuzz targets need clang, while the game builds with gcc, so they get a
# build directory of their own (only the engine and the script parser, with
# the fuzzer's instrumentation).
#
#   fuzz.sh build SOURCE_DIR FUZZ_BUILD_DIR
#   fuzz.sh run FUZZ_BUILD_DIR NAME SECONDS SEED_CORPUS_DIR
#
# A run reads the seed corpus and writes what it learns into a working
# corpus in the build directory, never into the sources.
set -euo pipefail
case "${1:-}" in
build)
    src=$2 dir=$3
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$src" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMP_FUZZ=ON -DMP_TESTS=OFF >/dev/null
    cmake --build "$dir" --target fuzz_plist fuzz_plist_large fuzz_particles fuzz_script fuzz_inflate
    ;;
run)
    dir=$2 name=$3 seconds=$4 seeds=$5
    mkdir -p "$dir/corpus/$name"
    # Every input is read in microseconds to milliseconds; one that takes
    # three seconds is a reader gone quadratic (or worse), and fails the run.
    exec "$dir/fuzz_$name" -max_total_time="$seconds" -timeout=3 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/crash-$name-" "$dir/corpus/$name" "$seeds"
    ;;
*)
    echo "usage: fuzz.sh build SOURCE_DIR DIR | fuzz.sh run DIR NAME SECONDS SEEDS" >&2
    exit 2
    ;;
esac
