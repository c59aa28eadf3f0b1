#!/usr/bin/env bash
# Start-up of the game beside a minimal Qt Widgets window, under Xvfb, in a
# fresh player folder holding the answer files (as the launcher leaves it).
#   bench/startup.sh BUILD_DIR [RUNS]      (BUILD_DIR configured with -DZZ_BENCH=ON)
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
cmake --build "$build" --target zz_startup_bench zz_startup_game zz_minimal_window answer_files >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build"/app/BQUIN*.DAT "$work/"
cd "$work"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$build/bench/zz_startup_bench" -n "$runs" "$build/bench/zz_startup_game" "$build/bench/zz_minimal_window"
