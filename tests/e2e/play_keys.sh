#!/usr/bin/env bash
# A whole game by keys alone, in a real window with real key events: starts
# the built zozid32 in a fresh folder on the X display given by DISPLAY,
# plays the 10x6 game from start 1 with xdotool key only (piece letters,
# tile digits, Home and the arrows, Enter or Space; one piece taken back with
# Backspace and brought back by undo with Ctrl+Z, then its drop undone with
# Ctrl+Z and redone with Ctrl+Y), then checks the board pixels of a
# screenshot, and quits. With "menus-first", the menus are used by keys
# before the game (Alt+F, Escape, Escape, a lone Alt), and the game's keys
# must act all the same: F and V are piece letters as well as menu letters.
# Usage (on an X display: under tests/support/on_new_display.sh): play_keys.sh BUILD_DIR [menus-first]
set -euo pipefail
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"
menus_first="${2:-}"

printf '[Point]\r\nLeft=0\r\nTop=0\r\n' > ZOZID32.INI
start_game
# No window manager: the window has the focus once it is asked for; no
# click anywhere.
xdotool windowfocus --sync "$main" || true

keys() { xdotool key --delay 15 "$@"; }
# The cursor to (column, row): Home, then the arrows.
cursor() {
    local pressed=(Home)
    for _ in $(seq "$1"); do pressed+=(Right); done
    for _ in $(seq "$2"); do pressed+=(Down); done
    keys "${pressed[@]}"
}

if [ "$menus_first" = menus-first ]; then
    shown() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
    more_than() { [ "$(shown)" -gt "$1" ]; }
    as_many_as() { [ "$(shown)" -eq "$1" ]; }
    before=$(shown)
    keys alt+f
    # The ファイル menu is open: a window of its own.
    wait_until "Alt+F opened no menu" more_than "$before"
    keys Escape
    wait_until "Escape left the menu open" as_many_as "$before"
    keys Escape
    keys alt
    # The lone Alt's release reaches the game before the first key of play
    # (a pause between inputs, not before a check: the check below waits).
    sleep 0.2
fi

cursor "${E2E_X_CELL[@]}"
keys space
letters=NYVLUWFZTPI
i=0
for move in "${E2E_MOVES[@]}"; do
    read -r piece orient column row <<< "$move"
    letter=${letters:$piece:1}
    [ $((i % 2)) = 0 ] && letter=${letter,,}   # either case
    keys "$letter" "$((orient + 1))"
    cursor "$column" "$row"
    if [ $((i % 3)) = 0 ]; then keys Return; else keys space; fi
    i=$((i + 1))
done
# The last piece taken back and brought back by undo; its drop undone and redone.
keys BackSpace
keys ctrl+z
keys ctrl+z
keys ctrl+y

wait_for_finished_board

kill "$pid"
game_ends "SIGTERM"
echo "end to end by keys: ok"
