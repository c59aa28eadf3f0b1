#!/usr/bin/env bash
# The whole game end to end, in a real window with real mouse events: starts
# the built zozid32 in a fresh folder on the X display given by DISPLAY,
# plays a complete 10x6 game from start 1 (six pieces by click, five carried
# by drag), saves it with a click on Yes, opens and closes the all-answers
# viewer, quits through "もう止めちゃうの？", and then checks the board pixels
# of a screenshot, the saved shape file's bytes and the settings file.
# Usage (under xvfb-run): play_game.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/board_check.sh"
build="$1"
game="$build/app/zozid32"
work="$(mktemp -d)"
. "$(dirname "$0")/../support/stop_then_remove.sh"
trap 'stop_then_remove "${pid:-}" "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/game.log" ] && tail -n 40 "$work/game.log" >&2
    exit 1
}
pause() { sleep "${ZZ_E2E_PAUSE:-0.08}"; }

cd "$work"
cp "$build"/app/BQUIN*.DAT .
printf '[Point]\r\nLeft=0\r\nTop=0\r\nShowAllLeft=300\r\nShowAllTop=40\r\n' > ZOZID32.INI
# The plain desktop theme, whatever desktop the tests run on, so that the
# question boxes lay their buttons out the same way everywhere.
env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    QT_QPA_PLATFORMTHEME=none "$game" > game.log 2>&1 &
pid=$!

title='クインタ盤 ZOZID32.EXE'
main_window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -1) ||
    fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main_window")"
[ "$WIDTH" = 632 ] || fail "window width $WIDTH"
# The client area lies under the menu bar.
ox=$X
oy=$((Y + HEIGHT - 368))

# (No --sync: a move to where the pointer already is would wait for nothing.)
click() { xdotool mousemove "$1" "$2" click 1; pause; }
board() { click $((ox + 30 + 25 * $1 + 10)) $((oy + 30 + 25 * $2 + 10)); }
palette() { click $((ox + 600 + 15)) $((oy + 1 + 30 * $1 + 15)); }
slot() { click $((ox + 400 + 40 * ($1 % 4) + 20)) $((oy + 220 + 40 * ($1 / 4) + 20)); }
button() { click $((ox + $1 + 16)) $((oy + 332 + 2 + 16)); }

# A question box: a second window with the main window's title. Yes is the
# left of its two buttons, at a fixed place from its lower right corner.
answer_yes() {
    local box=""
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name "$title" | grep -vx "$main_window" | head -1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no question box appeared ($1)"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    click $((X + WIDTH - 154)) $((Y + HEIGHT - 24))
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$title" | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the question box did not close ($1)"
}

# The X on start 1, then the eleven pieces: piece, orientation, column, row.
board 1 2
moves=("3 1 0 0" "2 2 0 3" "0 0 1 4" "1 2 2 1" "6 7 2 3" "5 0 4 2"
       "8 0 5 0" "4 3 5 4" "9 1 7 1" "7 0 7 3" "10 1 9 0")
i=0
for move in "${moves[@]}"; do
    read -r piece orient column row <<< "$move"
    palette "$piece"
    slot "$orient"
    if [ $((i % 2)) = 0 ]; then
        board "$column" "$row"          # dropped by a click
    else
        slot "$orient"                  # picked up ...
        xdotool mousemove $((ox + 300)) $((oy + 200)); pause
        board "$column" "$row"          # ... carried over and dropped
    fi
    i=$((i + 1))
done

# Save with a click on Yes.
button 470
answer_yes "save"
for _ in $(seq 50); do [ -s QUINW6_1.ANS ] && break; sleep 0.1; done

# The board as the player sees it.
import -window root screen.png
check_finished_board screen.png

# The all-answers viewer opens and its close button closes it.
button_over_board() { click $((ox + 16 + 16)) $((oy + 288 + 16)); }
button_over_board
viewer=$(timeout 10 xdotool search --sync --onlyvisible --name '全解答閲覧 QUIN6\*10' | head -1) ||
    fail "the all-answers viewer did not open"
eval "$(xdotool getwindowgeometry --shell "$viewer")"
[ "$X,$Y" = "300,40" ] || fail "viewer at $X,$Y"
click $((X + 171 + 38)) $((Y + 220 + 13))
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '全解答閲覧' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '全解答閲覧' >/dev/null && fail "the viewer did not close"

# Quit through the question.
button 598
answer_yes "quit"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end"
wait "$pid" || fail "the game ended with an error"

# The saved shape: the player's name, the start's code, the time, the board.
[ "$(stat -c %s QUINW6_1.ANS)" = 123 ] || fail "QUINW6_1.ANS is $(stat -c %s QUINW6_1.ANS) bytes"
expected_author=$(printf '\x90\xc2\x93\xba\x82\xcc\x8b\x54            \x00' | od -An -tx1)
[ "$(head -c 21 QUINW6_1.ANS | od -An -tx1)" = "$expected_author" ] || fail "author"
[ "$(dd if=QUINW6_1.ANS bs=1 skip=21 count=5 2>/dev/null | od -An -c | tr -s ' ')" = " 0 6 0 1 \\0" ] ||
    fail "code"
dd if=QUINW6_1.ANS bs=1 skip=26 count=16 2>/dev/null |
    grep -Eq '^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}$' || fail "date"
grid=""
for c in "${FINISHED_COLUMNS[@]}"; do grid+="${c}B"; done
grid+="BBBBBBBBBB"
[ "$(dd if=QUINW6_1.ANS bs=1 skip=43 count=80 2>/dev/null)" = "$grid" ] || fail "grid"

# The settings written at the end: the window and the viewer where they were.
grep -q $'^Left=0\r$' ZOZID32.INI || fail "INI Left"
grep -q $'^ShowAllLeft=300\r$' ZOZID32.INI || fail "INI ShowAllLeft"
grep -q $'^ShowAllTop=40\r$' ZOZID32.INI || fail "INI ShowAllTop"
grep -q "^Name=$(printf '\x90\xc2\x93\xba\x82\xcc\x8b\x54')            "$'\r$' ZOZID32.INI ||
    fail "INI Name"
echo "end to end: ok"
