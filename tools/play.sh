#!/usr/bin/env bash
# Builds the game and starts it in the player's own folder, where it keeps
# its settings and saved shapes.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh" play
cmake -S "$here" -B "$here/build-play" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZZ_TESTS=OFF -DZZ_BENCH=OFF >/dev/null
cmake --build "$here/build-play" -j"$(nproc)" --target zozid32
folder="${XDG_DATA_HOME:-$HOME/.local/share}/zozid32"
mkdir -p "$folder"
# The files of all solutions, made by the build, lie beside the game.
for f in "$here"/build-play/app/BQUIN*.DAT; do
    cmp -s "$f" "$folder/${f##*/}" || install -m 644 "$f" "$folder/"
done
cd "$folder"
exec "$here/build-play/app/zozid32" "$@"
