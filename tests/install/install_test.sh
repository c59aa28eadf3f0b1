#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a player gets:
# the programs (in games/), the files of all solutions, the launcher (which
# fills the player's folder), a valid desktop entry and metainfo, the icons,
# the manual pages and the copyright and changelog files.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
id=io.github.zozid32.zozid32
for f in games/zozid32 games/zozid32-answers games/zozid32-launch \
         share/zozid32/BQUIN320.DAT share/zozid32/BQUIN415.DAT \
         share/zozid32/BQUIN512.DAT share/zozid32/BQUIN610.DAT \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/zozid32.6.gz share/man/man6/zozid32-answers.6.gz \
         share/man/man6/zozid32-launch.6.gz \
         share/doc/zozid32/copyright share/doc/zozid32/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
[ ! -e "$prefix/bin" ] || fail "programs in bin/: $(ls "$prefix/bin")"
for n in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png"
    [ -f "$icon" ] || fail "missing icon $n"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon $n is no PNG"
done
[ "$(stat -c %s "$prefix/share/zozid32/BQUIN610.DAT")" = 168408 ] || fail "BQUIN610.DAT size"

desktop="$prefix/share/applications/$id.desktop"
grep -qx "Exec=$prefix/games/zozid32-launch" "$desktop" || fail "Exec line: $(grep Exec "$desktop")"
grep -qx 'Name\[ja\]=クインタ盤' "$desktop" || fail "Japanese name"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "categories"
grep -qx "Icon=$id" "$desktop" || fail "icon name"
# The window's class (the game's name, checked on a display by the command
# line test), so docks group the running game with its entry.
grep -qx 'StartupWMClass=zozid32' "$desktop" || fail "StartupWMClass"
if command -v desktop-file-validate >/dev/null; then
    [ -z "$(desktop-file-validate "$desktop")" ] || fail "desktop entry: $(desktop-file-validate "$desktop")"
fi
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$metainfo" >"$tmp/validate.txt" ||
        fail "metainfo does not validate: $(cat "$tmp/validate.txt")"
    if grep -q '^[EWIP]:' "$tmp/validate.txt"; then fail "metainfo: $(cat "$tmp/validate.txt")"; fi
fi
grep -q "<id>$id</id>" "$metainfo" || fail "component id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable"

# One line each, then the program ends; the metainfo names the same version.
version="$("$prefix/games/zozid32" --version)"
[[ "$version" =~ ^zozid32\ \(クインタ盤\)\ [0-9.]+$ ]] || fail "--version: $version"
grep -q "<release version=\"${version##* }\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" "$metainfo" ||
    fail "metainfo release is not ${version##* }"
[ "$("$prefix/games/zozid32" --help | wc -l)" = 1 ] || fail "--help"

# The launcher fills the player's folder and starts the game there; a file
# the player lost comes back, one that differs is refreshed.
export XDG_DATA_HOME="$tmp/data"
"$prefix/games/zozid32-launch" --version >/dev/null
folder="$XDG_DATA_HOME/zozid32"
for f in BQUIN320.DAT BQUIN415.DAT BQUIN512.DAT BQUIN610.DAT; do
    cmp -s "$folder/$f" "$prefix/share/zozid32/$f" || fail "launcher did not copy $f"
done
rm "$folder/BQUIN415.DAT"
printf 'x' > "$folder/BQUIN512.DAT"
echo keep > "$folder/ZOZID32.INI"
"$prefix/games/zozid32-launch" --version >/dev/null
cmp -s "$folder/BQUIN415.DAT" "$prefix/share/zozid32/BQUIN415.DAT" || fail "missing file not restored"
cmp -s "$folder/BQUIN512.DAT" "$prefix/share/zozid32/BQUIN512.DAT" || fail "damaged file not refreshed"
[ "$(cat "$folder/ZOZID32.INI")" = keep ] || fail "the player's settings were touched"
echo "install: ok"
