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
# placed WINDOW [BOARD]: the window's frame (in fl ft fr fb) is wholly on the
# screen and, with BOARD, clear of the board: where the game moves a window
# once the window manager has framed it.
placed() {
    read -r fl ft fr fb <<< "$(frame "$1")"
    [ "$fl" -ge 0 ] && [ "$ft" -ge 0 ] && [ "$fr" -le "$screen_w" ] && [ "$fb" -le "$screen_h" ] &&
        { [ -z "${2:-}" ] || [ "$fr" -le "$bl" ] || [ "$fl" -ge "$br" ] || [ "$fb" -le "$bt" ] ||
          [ "$ft" -ge "$bb" ]; }
}
# wait_placed NAME WINDOW [BOARD]: waits until the window is placed so and
# its frame has stayed where it is for a second (the game may place a window
# again while the window manager frames it), then checks it with what went
# wrong named.
wait_placed() {
    local deadline=$((SECONDS + ${ZZ_E2E_WAIT:-20})) since="" seen=""
    while [ "$SECONDS" -lt "$deadline" ]; do
        if placed "$2" "${3:-}"; then
            [ "$seen" = "$fl $ft $fr $fb" ] || { seen="$fl $ft $fr $fb"; since=$(date +%s%N); }
            [ $(($(date +%s%N) - since)) -ge 1000000000 ] && break
        else
            seen=""
        fi
        sleep 0.1
    done
    on_screen "$1" "$fl" "$ft" "$fr" "$fb"
    [ -z "${3:-}" ] || clear_of_board "$1" "$fl" "$ft" "$fr" "$fb"
}

cp "$build"/app/BQUIN*.DAT .
printf '[Point]\r\nLeft=100\r\nTop=%s\r\n' $((screen_h - 21)) > ZOZID32.INI
start_game
# The window manager frames it, the game moves it whole onto the screen.
wait_placed "the main window" "$main"
ml=$fl mt=$ft mr=$fr mb=$fb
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
wait_placed "the help window" "$help" board
hl=$fl ht=$ft hr=$fr hb=$fb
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
wait_placed "the question box" "$box" board
ql=$fl qt=$ft qr=$fr qb=$fb
# Not saved (Escape is No): the next question, whether to go on, is clear
# of the board too.
xdotool key Escape # the modal box has the focus
box=$(question_box "second question" "$box")
wait_placed "the second question box" "$box" board
cl=$fl ct=$ft cr=$fr cb=$fb

# The position written back is the one on the screen.
kill -TERM "$pid"
game_ends "SIGTERM"
top=$(sed -n 's/^Top=\([-0-9]*\)\r$/\1/p' ZOZID32.INI)
[ -n "$top" ] || fail "no Top written"
[ $((top + mb - mt)) -le "$screen_h" ] || fail "Top=$top written back leaves the frame off the screen"
echo "frames: ok (main $ml,$mt..$mr,$mb board $bl,$bt..$br,$bb help $hl,$ht..$hr,$hb" \
     "questions $ql,$qt..$qr,$qb and $cl,$ct..$cr,$cb)"
