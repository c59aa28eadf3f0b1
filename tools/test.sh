#!/usr/bin/env bash
# Builds everything from scratch and runs every test.
#   test.sh             the normal build, in build/
#   test.sh --sanitize  the same under AddressSanitizer and UBSan, in build-asan/
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh" test

if [ "${1:-}" = --sanitize ]; then
    dir="$here/build-asan"
    flags=(-DCMAKE_BUILD_TYPE=Debug -DZZ_SANITIZE=ON -DZZ_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1)
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
else
    dir="$here/build"
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
rm -rf "$dir"
cmake -S "$here" -B "$dir" -DZZ_TESTS=ON "${flags[@]}"
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
