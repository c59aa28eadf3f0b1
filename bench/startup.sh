#!/usr/bin/env bash
# Start-up of the game beside a minimal Qt Widgets window, in a fresh player
# folder holding the answer files (as the launcher leaves it), under Xvfb
# (default) or on Qt's offscreen platform.
#   bench/startup.sh BUILD_DIR [RUNS] [xvfb|offscreen]   (BUILD_DIR with -DZZ_BENCH=ON)
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
platform="${3:-xvfb}"
cmake --build "$build" --target zz_startup_bench zz_startup_game zz_minimal_window answer_files >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build"/app/BQUIN*.DAT "$work/"
cd "$work"
bench=("$build/bench/zz_startup_bench" -n "$runs" "$build/bench/zz_startup_game"
       "$build/bench/zz_minimal_window")
case "$platform" in
xvfb)
    echo "platform: xcb on Xvfb"
    env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "${bench[@]}"
    ;;
offscreen)
    echo "platform: offscreen"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "${bench[@]}"
    ;;
*)
    echo "usage: startup.sh BUILD_DIR [RUNS] [xvfb|offscreen]" >&2
    exit 2
    ;;
esac
