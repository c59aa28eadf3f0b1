#!/usr/bin/env bash
# Builds everything from scratch with warnings as errors and runs every test.
#   test.sh             RelWithDebInfo with GCC, in build-test/
#   test.sh --release   Release with GCC, in build-release/
#   test.sh --clang     RelWithDebInfo with clang, in build-clang/
#   test.sh --sanitize  Debug under AddressSanitizer and UBSan, in build-asan/
# The Debian package is built and checked by the first only: it has its own
# compiler and flags. (build/ is left to the README's installation.) ccache
# is used when present.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh" test

flags=(-DZZ_WERROR=ON -DZZ_TESTS=ON -DZZ_BENCH=ON)
case "${1:-}" in
"")
    dir="$here/build-test"
    flags+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
--release)
    dir="$here/build-release"
    flags+=(-DCMAKE_BUILD_TYPE=Release -DZZ_PACKAGE_TEST=OFF)
    ;;
--clang)
    dir="$here/build-clang"
    flags+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZZ_PACKAGE_TEST=OFF)
    ;;
--sanitize)
    dir="$here/build-asan"
    flags=(-DZZ_WERROR=ON -DZZ_TESTS=ON -DZZ_SANITIZE=ON -DZZ_PACKAGE_TEST=OFF
           -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1)
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ;;
*)
    echo "usage: test.sh [--release|--clang|--sanitize]" >&2
    exit 2
    ;;
esac
if command -v ccache >/dev/null; then
    flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
rm -rf "$dir"
cmake -S "$here" -B "$dir" "${flags[@]}"
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
