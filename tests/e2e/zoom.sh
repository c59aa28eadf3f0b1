#!/usr/bin/env bash
# The game at zoom x1 and x2, end to end on the X display given by DISPLAY:
# each run starts the built zozid32 in a fresh folder with [Option] Zoom set,
# plays the same complete 10x6 game by real mouse clicks at the zoomed
# places, saves it and quits through the question boxes. Three runs at x2:
# from the settings; from the settings with the desktop asking for a scale
# of 2 (QT_SCREEN_SCALE_FACTORS=2), which must not multiply with the zoom;
# and started at x1 and switched to x2 from the menu (表示 → 倍率 → ×2) with
# the game under way. Checks: the window's client area is k times as wide
# (and the menu bar scaled too) and has no maximise function; each x2 board
# area is the x1 one scaled by 2 with every pixel a 2x2 block; the saved
# shape files are the same bytes (but for the time); the settings keep the zoom.
# Usage (on an X display: under tests/support/on_new_display.sh, a screen of 1600x1000 or more): zoom.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"

play() { # name, zoom of the settings, zoom played at, variables of the desktop
    local name=$1 start=$2 zoom=$3
    shift 3
    mkdir "$work/$name"
    cd "$work/$name"
    cp "$build"/app/BQUIN*.DAT .
    printf '[Point]\r\nLeft=0\r\nTop=0\r\n[Option]\r\nZoom=%s\r\n' "$start" > ZOZID32.INI
    k=$start
    start_game "$@"
    [ "$WIDTH" = $((ZZ_CLIENT_WIDTH * k)) ] || fail "$name: window width $WIDTH at start"
    if [ "$start" != "$zoom" ]; then
        # The X start first, so the zoom changes with the game under way.
        board "${E2E_X_CELL[@]}"
        xdotool windowfocus --sync "$main" || true
        xdotool key alt+v
        pause
        xdotool key z
        pause
        xdotool key "$zoom"
        k=$zoom
        for _ in $(seq 50); do
            find_client
            [ "$WIDTH" = $((ZZ_CLIENT_WIDTH * k)) ] && break
            sleep 0.1
        done
    fi
    [ "$WIDTH" = $((ZZ_CLIENT_WIDTH * k)) ] || fail "$name: window width $WIDTH"
    # No maximise: the window manager hints carry no maximise function or button.
    local motif
    motif=$(xprop -id "$main" _MOTIF_WM_HINTS | sed 's/.*= //')
    IFS=', ' read -r _ functions decorations _ <<< "$motif"
    (( (functions & 0x10) == 0 && (decorations & 0x40) == 0 )) || fail "$name: maximise in $motif"
    xprop -id "$main" WM_NORMAL_HINTS | grep -q "program specified maximum size: $WIDTH by $HEIGHT" ||
        fail "$name: the window may grow"

    [ "$start" = "$zoom" ] && board "${E2E_X_CELL[@]}"
    local move piece orient column row
    for move in "${E2E_MOVES[@]}"; do
        read -r piece orient column row <<< "$move"
        palette "$piece"
        slot "$orient"
        board "$column" "$row"
    done
    save_button
    answer_yes "$name: save"
    for _ in $(seq 50); do [ -s QUINW6_1.ANS ] && break; sleep 0.1; done
    import -window root screen.png
    crop_board screen.png board.png
    quit_button
    answer_yes "$name: quit"
    game_ends "$name"
    [ "$(stat -c %s QUINW6_1.ANS)" = 123 ] || fail "$name: QUINW6_1.ANS is not one record"
    grep -q $'^Zoom='"$k"$'\r$' ZOZID32.INI || fail "$name: the zoom was not kept"
}

play x1 1 1
play x2 2 2
play scaled 2 2 QT_SCREEN_SCALE_FACTORS=2
play switched 1 2

# Each x2 board: each pixel of the x1 board as a 2x2 block.
convert "$work/x1/board.png" -scale 200% "$work/x1/board2.png"
for run in x2 scaled switched; do
    diff=$(compare -metric AE "$work/x1/board2.png" "$work/$run/board.png" null: 2>&1 || true)
    [ "$diff" = 0 ] || fail "$run: the board differs from x1 scaled by 2 in $diff pixels"
done
# The board is the finished game, not an empty picture.
[ "$(convert "$work/x1/board.png" -unique-colors txt:- | grep -c '#')" -ge 12 ] ||
    fail "the board shows too few colours"

# The same saved shape, but for the minute it was saved at.
for run in x2 scaled switched; do
    for range in "0 26" "42 81"; do
        read -r skip count <<< "$range"
        a=$(dd if="$work/x1/QUINW6_1.ANS" bs=1 skip="$skip" count="$count" 2>/dev/null | od -An -tx1)
        b=$(dd if="$work/$run/QUINW6_1.ANS" bs=1 skip="$skip" count="$count" 2>/dev/null | od -An -tx1)
        [ "$a" = "$b" ] || fail "$run: saved bytes $skip..$((skip + count - 1)) differ"
    done
done
echo "zoom: ok"
