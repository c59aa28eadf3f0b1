#!/usr/bin/env bash
# Builds from scratch with warnings as errors and runs the tests, through the
# CMake presets of CMakePresets.json (a developer runs the same build by
# hand: cmake --preset X && cmake --build --preset X && ctest --preset X):
#   test.sh             preset "test": GCC with the Debian package's flags
#                       (-O2 -g and hardening), every test (the end-to-end
#                       ones, and the package's, which packages this build),
#                       in build-test/
#   test.sh --sanitize  preset "sanitize": clang under AddressSanitizer and
#                       UBSan (Debug, -O1), every test but the package's, and
#                       the fuzz targets, each fuzzed for ZZ_FUZZ_SECONDS (20)
#                       from a copy of its corpus, in build-sanitize/
#   test.sh --release   preset "release": Release with GCC, only the libraries
#                       and programs a player builds, nothing run (CI builds
#                       it for the warnings that only GCC's optimiser at -O3
#                       raises), in build-release/
#   test.sh --clang     preset "clang": RelWithDebInfo with clang, in build-clang/
# The Debian package is checked by the first only: it is built with that
# one's compiler and flags. The others are unity builds (CMake joins the
# sources of a target into a few files): the same code and warnings at a
# fraction of the compiling. The first stays file by file, as a packager
# builds, and without precompiled headers (GCC builds have none; with clang
# the Qt and test targets use them, ZZ_PCH), so a missing include fails
# there. (build/ is left to the README's installation.) ccache is used when
# present. This script adds to the presets only what they cannot say: the
# cores of this machine, and ccache.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh" test

usage() {
    echo "usage: test.sh [--sanitize|--release|--clang]" >&2
    exit 2
}
preset=test
case "$#:${1:-}" in
0:) ;;
1:--sanitize | 1:--release | 1:--clang) preset="${1#--}" ;;
*) usage ;;
esac

if command -v ccache >/dev/null; then
    # CMake takes the launcher from the environment on the first configure.
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    # What ccache needs to cache what is compiled with a precompiled header.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
fi
cd "$here"
rm -rf "build-$preset"
cmake --preset "$preset"
if [ "$preset" = test ] && ! bash tools/deb.sh --is-package-build "build-$preset"; then
    echo "test.sh: the preset \"test\" no longer has the flags of dpkg-buildflags" \
         "(bash tools/deb.sh --cmake-args): mend CMakePresets.json" >&2
    exit 1
fi
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
