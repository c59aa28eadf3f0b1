#!/usr/bin/env bash
# Start-up of the game beside a bare QLabel window of the game's size, measured
# from outside (exec to the first Expose of the new top-level window, and to
# its first painted frame), in a fresh player folder holding the answer files
# (as the launcher leaves it), under Xvfb, the programs alternating.
#   bench/startup.sh BUILD_DIR [RUNS]   (BUILD_DIR configured with -DZZ_BENCH=ON)
# ZZ_STARTUP_GAME=PROGRAM times another build of the game in its place (a
# figure from before a change, say).
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: startup.sh BUILD_DIR [RUNS]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
runs="${2:-9}"
game="${ZZ_STARTUP_GAME:-$build/app/zozid32}"
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
cmake --build "$build" --target zozid32 zz_startup_bench zz_minimal_window answer_files >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build"/app/BQUIN*.DAT "$work/"
cd "$work"
echo "platform: xcb on Xvfb"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$build/bench/zz_startup_bench" -n "$runs" "$game" "$build/bench/zz_minimal_window"
