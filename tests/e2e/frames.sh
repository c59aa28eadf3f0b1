#!/usr/bin/env bash
# Windows placed by their frames, end to end on an 800x600 X display given by
# DISPLAY with a real window manager (openbox, started here) that puts title
# bars and borders around them. The game starts with a stored position near
# the bottom of the screen; checks: the main window's whole frame is moved on
# the screen and that position is what is written back; the help window's
# frame fits the screen and leaves the board in view; the analysis's two
# questions are wholly on the screen and their frames leave the board in view.
# Usage (on an X display: under tests/support/on_new_display.sh, a screen of 800x600): frames.sh BUILD_DIR
set -euo pipefail
command -v openbox > /dev/null || { echo "openbox is not installed: skipped"; exit 77; }
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"
ZZ_E2E_PAUSE="${ZZ_E2E_PAUSE:-0.1}"
screen_size
start_window_manager
clear_of_board() { # name left top right bottom
    [ "$4" -le "$bl" ] || [ "$2" -ge "$br" ] || [ "$5" -le "$bt" ] || [ "$3" -ge "$bb" ] ||
        fail "$1's frame $2,$3..$4,$5 covers the board $bl,$bt..$br,$bb"
}

cp "$build"/app/BQUIN*.DAT .
printf '[Point]\r\nLeft=100\r\nTop=%s\r\n' $((screen_h - 21)) > ZOZID32.INI
start_game
sleep 2 # the window manager frames it, the game moves it whole onto the screen
read -r ml mt mr mb <<< "$(frame "$main")"
on_screen "the main window" "$ml" "$mt" "$mr" "$mb"
ox=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $4 }')
oy=$(( $(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $4 }') +
       $(xwininfo -id "$main" | awk '/Height:/ { print $2 }') - ZZ_CLIENT_HEIGHT ))
# The 10x6 board with its frame line, on the screen.
bl=$((ox + ZZ_BOARD_LEFT)) bt=$((oy + ZZ_BOARD_TOP))
br=$((bl + ZZ_CELL_PITCH * 10 + 1)) bb=$((bt + ZZ_CELL_PITCH * 6 + 1))

# Help (F1): no larger than the screen, the board in view.
click 500 100 # the window active, nothing played
xdotool key F1
help=$(timeout 10 xdotool search --sync --onlyvisible --name 'クインタ盤 ヘルプ' | head -1) ||
    fail "the help window did not open"
sleep 1
read -r hl ht hr hb <<< "$(frame "$help")"
on_screen "the help window" "$hl" "$ht" "$hr" "$hb"
clear_of_board "the help window" "$hl" "$ht" "$hr" "$hb"
xdotool windowclose "$help" 2>/dev/null || xdotool windowunmap "$help"
pause

# Three pieces of the game of the tests, then the analysis: its first
# question (a completion, save it?) is on the screen.
board "${E2E_X_CELL[@]}"
for move in "${E2E_MOVES[@]:0:3}"; do
    read -r piece orient column row <<< "$move"
    palette "$piece"
    slot "$orient"
    board "$column" "$row"
done
analysis_button
box=$(question_box "question")
sleep 1
read -r ql qt qr qb <<< "$(frame "$box")"
on_screen "the question box" "$ql" "$qt" "$qr" "$qb"
clear_of_board "the question box" "$ql" "$qt" "$qr" "$qb"
# Not saved (Escape is No): the next question, whether to go on, is clear
# of the board too.
xdotool key Escape # the modal box has the focus
box=$(question_box "second question" "$box")
sleep 1
read -r cl ct cr cb <<< "$(frame "$box")"
on_screen "the second question box" "$cl" "$ct" "$cr" "$cb"
clear_of_board "the second question box" "$cl" "$ct" "$cr" "$cb"

# The position written back is the one on the screen.
kill -TERM "$pid"
game_ends "SIGTERM"
top=$(sed -n 's/^Top=\([-0-9]*\)\r$/\1/p' ZOZID32.INI)
[ -n "$top" ] || fail "no Top written"
[ $((top + mb - mt)) -le "$screen_h" ] || fail "Top=$top written back leaves the frame off the screen"
echo "frames: ok (main $ml,$mt..$mr,$mb board $bl,$bt..$br,$bb help $hl,$ht..$hr,$hb" \
     "questions $ql,$qt..$qr,$qb and $cl,$ct..$cr,$cb)"
