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
# Usage (under xvfb-run): play_keys.sh BUILD_DIR [menus-first]
set -euo pipefail
. "$(dirname "$0")/board_check.sh"
build="$1"
menus_first="${2:-}"
game="$build/app/zozid32"
work="$(mktemp -d)"
. "$(dirname "$0")/../support/stop_then_remove.sh"
trap 'stop_then_remove "${pid:-}" "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/game.log" ] && tail -n 40 "$work/game.log" >&2
    exit 1
}

cd "$work"
printf '[Point]\r\nLeft=0\r\nTop=0\r\n' > ZOZID32.INI
env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    QT_QPA_PLATFORMTHEME=none "$game" > game.log 2>&1 &
pid=$!

title='クインタ盤 ZOZID32.EXE'
main_window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -1) ||
    fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main_window")"
ox=$X
oy=$((Y + HEIGHT - 368))
# No window manager: the window has the focus once it is asked for; no
# click anywhere.
xdotool windowfocus --sync "$main_window" || true

keys() { xdotool key --delay 15 "$@"; }
# The cursor to (column, row): Home, then the arrows.
cursor() {
    local k=(Home)
    for _ in $(seq "$1"); do k+=(Right); done
    for _ in $(seq "$2"); do k+=(Down); done
    keys "${k[@]}"
}

if [ "$menus_first" = menus-first ]; then
    shown() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
    before=$(shown)
    keys alt+f
    sleep 0.3
    # The ファイル menu is open: a window of its own.
    [ "$(shown)" -gt "$before" ] || fail "Alt+F opened no menu"
    keys Escape
    sleep 0.2
    keys Escape
    keys alt
    sleep 0.2
fi

cursor 1 2
keys space
letters=NYVLUWFZTPI
moves=("3 1 0 0" "2 2 0 3" "0 0 1 4" "1 2 2 1" "6 7 2 3" "5 0 4 2"
       "8 0 5 0" "4 3 5 4" "9 1 7 1" "7 0 7 3" "10 1 9 0")
i=0
for move in "${moves[@]}"; do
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
sleep 0.3

import -window root screen.png
check_finished_board screen.png

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "end to end by keys: ok"
