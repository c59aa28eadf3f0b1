#!/usr/bin/env bash
# The whole game end to end, in a real window with real mouse events: starts
# the built zozid32 in a fresh folder on the X display given by DISPLAY,
# plays a complete 10x6 game from start 1 (six pieces by click, five carried
# by drag), saves it with a click on Yes, opens and closes the all-answers
# viewer, quits through "もう止めちゃうの？", and then checks the board pixels
# of a screenshot, the saved shape file's bytes and the settings file.
# Usage (on an X display: under tests/support/on_new_display.sh): play_game.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"

cp "$build"/app/BQUIN*.DAT .
printf '[Point]\r\nLeft=0\r\nTop=0\r\nShowAllLeft=300\r\nShowAllTop=40\r\n' > ZOZID32.INI
start_game
[ "$WIDTH" = "$ZZ_CLIENT_WIDTH" ] || fail "window width $WIDTH"

# The X on start 1, then the eleven pieces: piece, orientation, column, row.
board "${E2E_X_CELL[@]}"
i=0
for move in "${E2E_MOVES[@]}"; do
    read -r piece orient column row <<< "$move"
    palette "$piece"
    slot "$orient"
    if [ $((i % 2)) = 0 ]; then
        board "$column" "$row"          # dropped by a click
    else
        slot "$orient"                  # picked up ...
        xdotool mousemove $((ox + ZZ_CLIENT_WIDTH / 2)) $((oy + ZZ_CLIENT_HEIGHT / 2)); pause
        board "$column" "$row"          # ... carried over and dropped
    fi
    i=$((i + 1))
done

# Save with a click on Yes.
save_button
answer_yes "save"
wait_until "no shape saved in QUINW6_1.ANS" test -s QUINW6_1.ANS

# The board as the player sees it.
wait_for_finished_board

# The all-answers viewer opens and its close button closes it.
answers_button
viewer=$(timeout 10 xdotool search --sync --onlyvisible --name '全解答閲覧 QUIN6\*10' | head -1) ||
    fail "the all-answers viewer did not open"
eval "$(xdotool getwindowgeometry --shell "$viewer")"
[ "$X,$Y" = "300,40" ] || fail "viewer at $X,$Y"
# Its close button (閉る).
xdotool mousemove $((X + ZZ_ANSWERS_CLOSE_X)) $((Y + ZZ_ANSWERS_CLOSE_Y)) click 1
pause
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '全解答閲覧' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '全解答閲覧' >/dev/null && fail "the viewer did not close"

# Quit through the question.
quit_button
answer_yes "quit"
game_ends "quit"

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
