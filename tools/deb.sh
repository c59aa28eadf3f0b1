#!/usr/bin/env bash
# Builds the Debian package the way Debian builds its own packages: a build
# folder of its own, configured with GCC, no build type of ours and the
# compiler and linker flags of dpkg-buildflags with every hardening feature
# (fortified functions, stack protector, read-only relocations bound at
# start), then `cpack -G DEB`, which strips the programs.
#   deb.sh [BUILD_DIR [CMAKE_ARGS...]]    (BUILD_DIR defaults to build-deb/)
#   deb.sh --cmake-args                   prints those configure arguments,
#                                         one a line (tools/test.sh builds
#                                         the tests with them)
#   deb.sh --is-package-build DIR         exits 0 when DIR is configured so
# Prints the path of zozid32_<version>_<arch>.deb on its last line. An
# existing BUILD_DIR is built again incrementally; one already configured
# with these flags and given no CMAKE_ARGS is not configured again (the
# package test packages the test build so, while other tests run in it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
mode=build
case "${1:-}" in
--cmake-args | --is-package-build)
    mode="$1"
    shift
    ;;
esac
dir="${1:-$here/build-deb}"
shift || true
bash "$here/tools/deps.sh" package

# From the source folder, so that the file-prefix map turns its path into '.'.
flag() { (cd "$here" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
cxxflags="$(flag CXXFLAGS) $(flag CPPFLAGS)"
ldflags="$(flag LDFLAGS)"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# GCC, Debian's compiler: clang 14 does not fortify glibc's printf family.
args=(-DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=g++ "${launcher[@]}"
      "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags")
if [ "$mode" = --cmake-args ]; then
    printf '%s\n' "${args[@]}"
    exit 0
fi
configure() {
    cmake -S "$here" -B "$dir" "${args[@]}" "$@"
}
# Whether the folder's cache holds our build type and flags. When a folder
# made with another compiler is switched to GCC, CMake empties its cache and
# forgets every -D of that run: such a folder is configured once more.
configured() {
    [ -f "$dir/CMakeCache.txt" ] &&
        grep -qE '^CMAKE_CXX_COMPILER:[A-Z]+=(.*/)?g\+\+$' "$dir/CMakeCache.txt" &&
        grep -qxF "CMAKE_BUILD_TYPE:STRING=None" "$dir/CMakeCache.txt" &&
        grep -qxF "CMAKE_CXX_FLAGS:STRING=$cxxflags" "$dir/CMakeCache.txt" &&
        grep -qxF "CMAKE_EXE_LINKER_FLAGS:STRING=$ldflags" "$dir/CMakeCache.txt"
}
if [ "$mode" = --is-package-build ]; then
    configured
    exit
fi
[ $# -eq 0 ] && configured || configure "$@"
if ! configured; then
    configure "$@"
    configured || { echo "deb.sh: $dir does not keep the build flags" >&2; exit 1; }
fi
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB)
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$dir/CPackConfig.cmake")"
echo "$dir/zozid32_${version}_$(dpkg --print-architecture).deb"
