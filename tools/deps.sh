#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need,
# when they are missing. Usage: deps.sh play|package|test
set -euo pipefail

# play: what building and running the game needs (qt6-tools-dev and
# qt6-l10n-tools: Qt's lrelease, which compiles the translation); package
# adds dpkg-dev (dpkg-shlibdeps and dpkg-buildflags) and file, for
# tools/deb.sh; test adds those, the test and benchmark libraries
# (libxcb1-dev: the start-up benchmark's X client), Ninja (the CMake
# presets' generator), Xvfb, a light window manager (openbox) and the
# desktop tools of the tests, clang (the second
# compiler of CI) with its runtimes (libclang-rt-14-dev: AddressSanitizer,
# UBSan and libFuzzer, which clang alone does not pull in), clang-format
# (the format check), lintian (the package's check), strace (kills at a
# chosen system call in the writers' tests), and acl and attr (setfacl,
# getfattr: the files' access lists and attributes kept).
packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libxkbcommon-dev
          qt6-translations-l10n qt6-tools-dev qt6-l10n-tools fonts-ipafont-mincho
          fonts-ipaexfont-mincho)
case "${1:-play}" in
play) ;;
package) packages+=(dpkg-dev file) ;;
test)
    packages+=(dpkg-dev file libgtest-dev libbenchmark-dev libxcb1-dev ninja-build xvfb xauth xdotool x11-utils
               imagemagick openbox appstream desktop-file-utils clang libclang-rt-14-dev clang-format
               lintian strace acl attr)
    ;;
*)
    echo "usage: deps.sh play|package|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
