#!/usr/bin/env bash
# Builds the Debian package from the build and checks what a packager and a
# player get: its name, the same files as `cmake --install`, its control
# fields (the Depends line computed from the shared libraries plus the
# Mincho font), and, unpacked into a scratch root, a launcher that fills the
# player's folder with the answer files and starts the game.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb="$tmp/out/zozid32_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$tmp/out")"

# The same files as an installation under /usr.
DESTDIR="$tmp/installed" cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/installed" && find . ! -type d | sed 's|^\./|/|' | sort) >"$tmp/installed.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort >"$tmp/package.txt"
diff -u "$tmp/installed.txt" "$tmp/package.txt" || fail "package and installation differ"
grep -qx /usr/bin/zozid32 "$tmp/package.txt" || fail "no /usr/bin/zozid32"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zozid32 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends="$(field Depends)"
echo "Depends: $depends"
names="$(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | tr -d ' ')"
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
         qt6-translations-l10n fonts-ipafont-mincho; do
    grep -qxF "$p" <<<"$names" || fail "Depends lacks $p"
done
# Every package named is one dpkg knows (no typing errors in the list).
for p in $names; do
    dpkg-query -W "$p" >/dev/null 2>&1 || fail "Depends names $p, which is not installed here"
done

# Unpacked into a scratch root, the launcher finds the answer files beside
# itself, copies them into the player's folder and runs the game there.
root="$tmp/root"
dpkg -x "$deb" "$root"
grep -qx 'Exec=/usr/bin/zozid32-launch' "$root/usr/share/applications/io.github.zozid32.zozid32.desktop" ||
    fail "desktop entry's Exec line"
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
[ "$("$root/usr/bin/zozid32-launch" --version)" = "zozid32 (クインタ盤) $version" ] ||
    fail "the launcher did not start the game"
for f in BQUIN320.DAT BQUIN415.DAT BQUIN512.DAT BQUIN610.DAT; do
    cmp -s "$XDG_DATA_HOME/zozid32/$f" "$root/usr/share/zozid32/$f" || fail "launcher did not copy $f"
done
echo "package: $(basename "$deb") ok"
