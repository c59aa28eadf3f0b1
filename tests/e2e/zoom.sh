#!/usr/bin/env bash
# The game at zoom x1 and x2, end to end on the X display given by DISPLAY:
# each run starts the built zozid32 in a fresh folder with [Option] Zoom set,
# plays the same complete 10x6 game by real mouse clicks at the zoomed
# places, saves it and quits through the question boxes. Three runs at x2:
# from the settings; from the settings with the desktop asking for a scale
# of 2 (QT_SCREEN_SCALE_FACTORS=2), which must not multiply with the zoom;
# and started at x1 and switched to x2 from the menu (表示 → 倍率 → ×2) with
# the game under way. Checks: the window is k times 632 x 368 wide (plus its
# menu bar, scaled too) and has no maximise function; each x2 board area is
# the x1 one scaled by 2 with every pixel a 2x2 block; the saved shape files
# are the same bytes (but for the time); the settings keep the zoom.
# Usage (under xvfb-run, a screen of 1600x1000 or more): zoom.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
game="$build/app/zozid32"
work="$(mktemp -d)"
pid=""
. "$(dirname "$0")/../support/stop_then_remove.sh"
trap 'stop_then_remove "$pid" "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*/game.log; do [ -s "$log" ] && tail -n 20 "$log" >&2; done
    exit 1
}
pause() { sleep "${ZZ_E2E_PAUSE:-0.08}"; }
title='クインタ盤 ZOZID32.EXE'

play() { # name, zoom of the settings, zoom played at, variables of the desktop
    local name=$1 start=$2 k=$3
    shift 3
    mkdir "$work/$name"
    cd "$work/$name"
    cp "$build"/app/BQUIN*.DAT .
    printf '[Point]\r\nLeft=0\r\nTop=0\r\n[Option]\r\nZoom=%s\r\n' "$start" > ZOZID32.INI
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
        -u QT_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORMTHEME=none "$@" "$game" > game.log 2>&1 &
    pid=$!
    local main
    main=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -1) ||
        fail "$name: the main window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "$WIDTH" = $((632 * start)) ] || fail "$name: window width $WIDTH at start"
    if [ "$start" != "$k" ]; then
        # The X start first, so the zoom changes with the game under way.
        xdotool mousemove $((X + 30 + 25 * 1 + 10)) $((Y + HEIGHT - 368 + 30 + 25 * 2 + 10)) click 1
        pause
        xdotool windowfocus --sync "$main" || true
        xdotool key alt+v
        pause
        xdotool key z
        pause
        xdotool key "$k"
        for _ in $(seq 50); do
            eval "$(xdotool getwindowgeometry --shell "$main")"
            [ "$WIDTH" = $((632 * k)) ] && break
            sleep 0.1
        done
    fi
    [ "$WIDTH" = $((632 * k)) ] || fail "$name: window width $WIDTH"
    local ox=$X oy=$((Y + HEIGHT - 368 * k))
    # No maximise: the window manager hints carry no maximise function or button.
    local motif
    motif=$(xprop -id "$main" _MOTIF_WM_HINTS | sed 's/.*= //')
    IFS=', ' read -r _ functions decorations _ <<< "$motif"
    (( (functions & 0x10) == 0 && (decorations & 0x40) == 0 )) || fail "$name: maximise in $motif"
    xprop -id "$main" WM_NORMAL_HINTS | grep -q "program specified maximum size: $WIDTH by $HEIGHT" ||
        fail "$name: the window may grow"

    # Every place of the x1 layout, k times as far from the client's corner.
    click() { xdotool mousemove $((ox + k * $1)) $((oy + k * $2)) click 1; pause; }
    board() { click $((30 + 25 * $1 + 10)) $((30 + 25 * $2 + 10)); }
    palette() { click $((600 + 15)) $((1 + 30 * $1 + 15)); }
    slot() { click $((400 + 40 * ($1 % 4) + 20)) $((220 + 40 * ($1 / 4) + 20)); }
    button() { click $(($1 + 16)) $((332 + 2 + 16)); }
    answer_yes() {
        local box=""
        for _ in $(seq 100); do
            box=$(xdotool search --onlyvisible --name "$title" | grep -vx "$main" | head -1 || true)
            [ -n "$box" ] && break
            sleep 0.1
        done
        [ -n "$box" ] || fail "$name: no question box ($1)"
        eval "$(xdotool getwindowgeometry --shell "$box")"
        xdotool mousemove $((X + WIDTH - 154 * k)) $((Y + HEIGHT - 24 * k)) click 1
        pause
        for _ in $(seq 50); do
            xdotool search --onlyvisible --name "$title" | grep -qx "$box" || return 0
            sleep 0.1
        done
        fail "$name: the question box did not close ($1)"
    }

    [ "$start" = "$k" ] && board 1 2
    local move piece orient column row
    for move in "3 1 0 0" "2 2 0 3" "0 0 1 4" "1 2 2 1" "6 7 2 3" "5 0 4 2" "8 0 5 0" "4 3 5 4" \
                "9 1 7 1" "7 0 7 3" "10 1 9 0"; do
        read -r piece orient column row <<< "$move"
        palette "$piece"
        slot "$orient"
        board "$column" "$row"
    done
    button 470
    answer_yes save
    for _ in $(seq 50); do [ -s QUINW6_1.ANS ] && break; sleep 0.1; done
    import -window root screen.png
    convert screen.png -crop $((250 * k))x$((150 * k))+$((ox + 30 * k))+$((oy + 30 * k)) +repage \
        board.png
    button 598
    answer_yes quit
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$name: the game did not end"
    wait "$pid" || fail "$name: the game ended with an error"
    pid=""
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
