#!/usr/bin/env bash
# Builds the game and starts it in the player's own folder, where it keeps
# its settings and saved shapes.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh" play
cmake -S "$here" -B "$here/build-play" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_TESTS=OFF -DZZ_BENCH=OFF >/dev/null
cmake --build "$here/build-play" -j"$(nproc)" --target zozid32
# The player's folder by the base-directory rules, as the installed launcher
# finds it: XDG_DATA_HOME only when it is an absolute path, else the home
# folder's .local/share (HOME, or the user database's home).
base="${XDG_DATA_HOME:-}"
if [[ "$base" != /* ]]; then
    home="${HOME:-}"
    [[ "$home" == /* ]] || home="$(getent passwd "$(id -u)" | cut -d: -f6)"
    [[ "$home" == /?* ]] || { echo "play.sh: no home folder to play in; set HOME or XDG_DATA_HOME" >&2; exit 1; }
    base="$home/.local/share"
fi
folder="$base/zozid32"
mkdir -p "$folder" || { echo "play.sh: cannot make the folder $folder" >&2; exit 1; }
# The files of all solutions, made by the build, lie beside the game.
for f in "$here"/build-play/app/BQUIN*.DAT; do
    cmp -s "$f" "$folder/${f##*/}" || install -m 644 "$f" "$folder/"
done
cd "$folder"
exec "$here/build-play/app/zozid32" "$@"
