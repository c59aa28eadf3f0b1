#!/usr/bin/env bash
# Builds from scratch with warnings as errors and runs the tests.
#   test.sh             GCC with the Debian package's flags (-O2 -g and
#                       hardening), every test (the end-to-end ones, and the
#                       package's, which packages this build), in build-test/
#   test.sh --sanitize  clang under AddressSanitizer and UBSan (Debug, -O1),
#                       every test but the package's, in build-asan/
#   test.sh --release   Release with GCC, in build-release/
#   test.sh --clang     RelWithDebInfo with clang, in build-clang/
#   test.sh --fuzz      the fuzz targets (clang, libFuzzer, no windows) in
#                       build-fuzz/: the corpus replays, then each target
#                       fuzzed for ZZ_FUZZ_SECONDS (20) from a copy of its corpus
# and, after the variant, --programs: only the libraries and programs a
# player builds, no tests, no benchmarks, nothing run (CI builds the Release
# variant so, for the warnings that only GCC's optimiser at -O3 raises).
# The Debian package is checked by the first only: it is built with that
# one's compiler and flags. The others are unity builds (CMake joins the
# sources of a target into a few files): the same code and warnings at a
# fraction of the compiling. The first stays file by file, as a packager
# builds, and without precompiled headers (GCC builds have none; with clang
# the Qt and test targets use them, ZZ_PCH), so a missing include fails
# there. (build/ is left to the README's installation.) ccache is used when
# present.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh" test

usage() {
    echo "usage: test.sh [--sanitize|--release|--clang|--fuzz] [--programs]" >&2
    exit 2
}
variant="" programs=no
for arg in "$@"; do
    case "$arg" in
    --sanitize | --release | --clang | --fuzz) [ -z "$variant" ] || usage; variant="$arg" ;;
    --programs) programs=yes ;;
    *) usage ;;
    esac
done

flags=(-DZZ_WERROR=ON -DZZ_TESTS=ON -DZZ_BENCH=ON -DZZ_PCH=ON)
case "$variant" in
"")
    # The Debian package's own compiler and flags (GCC, -O2 -g, hardening),
    # so that the package test packages this very build.
    dir="$here/build-test"
    mapfile -t package_flags < <(bash "$here/tools/deb.sh" --cmake-args)
    flags+=("${package_flags[@]}")
    ;;
--release)
    dir="$here/build-release"
    flags+=(-DCMAKE_BUILD_TYPE=Release -DZZ_PACKAGE_TEST=OFF -DCMAKE_UNITY_BUILD=ON)
    ;;
--clang)
    dir="$here/build-clang"
    flags+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZZ_PACKAGE_TEST=OFF)
    ;;
--sanitize)
    dir="$here/build-asan"
    flags+=(-DZZ_SANITIZE=ON -DZZ_PACKAGE_TEST=OFF -DCMAKE_CXX_COMPILER=clang++
            -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_UNITY_BUILD=ON)
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ;;
--fuzz)
    dir="$here/build-fuzz"
    flags=(-DZZ_WERROR=ON -DZZ_TESTS=ON -DZZ_GUI=OFF -DZZ_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
           -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON)
    ;;
esac
if [ "$programs" = yes ]; then
    flags+=(-DZZ_TESTS=OFF -DZZ_BENCH=OFF)
fi
if command -v ccache >/dev/null; then
    flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # What ccache needs to cache what is compiled with a precompiled header.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
fi
rm -rf "$dir"
cmake -S "$here" -B "$dir" "${flags[@]}"
cmake --build "$dir" -j"$(nproc)"
[ "$programs" = no ] || exit 0
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
if [ "$variant" = --fuzz ]; then
    # The targets at once, each from a copy of its corpus (what it finds stays
    # in the copy), for ZZ_FUZZ_SECONDS of the wall clock.
    readers=()
    pids=()
    for target in tests/fuzz/zz_fuzz_*; do
        reader="${target##*/zz_fuzz_}"
        rm -rf "fuzz-$reader" && mkdir "fuzz-$reader"
        cp "$here/tests/fuzz/corpus/$reader"/* "fuzz-$reader/"
        echo "fuzzing $reader for ${ZZ_FUZZ_SECONDS:-20} s"
        "$target" -max_total_time="${ZZ_FUZZ_SECONDS:-20}" -print_final_stats=1 \
            -artifact_prefix="fuzz-$reader/artifact-" "fuzz-$reader" > "fuzz-$reader.log" 2>&1 &
        readers+=("$reader")
        pids+=($!)
    done
    status=0
    for i in "${!readers[@]}"; do
        reader="${readers[$i]}"
        if wait "${pids[$i]}"; then
            echo "$reader: $(grep -E 'Done [0-9]+ runs' "fuzz-$reader.log" || echo done)"
        else
            echo "$reader: a finding or a failure" >&2
            tail -n 40 "fuzz-$reader.log" >&2
            status=1
        fi
    done
    exit "$status"
fi
