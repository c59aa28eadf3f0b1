#!/usr/bin/env bash
# Windows placed by their frames, end to end on an 800x600 X display given by
# DISPLAY with a real window manager (openbox, started here) that puts title
# bars and borders around them. The game starts with a stored position near
# the bottom of the screen; checks: the main window's whole frame is moved on
# the screen and that position is what is written back; the help window's
# frame fits the screen and leaves the board in view; the analysis's two
# questions are wholly on the screen and their frames leave the board in view.
# Usage (under xvfb-run, a screen of 800x600): frames.sh BUILD_DIR
set -euo pipefail
command -v openbox > /dev/null || { echo "openbox is not installed: skipped"; exit 77; }
build="$(cd "$1" && pwd)"
game="$build/app/zozid32"
work="$(mktemp -d)"
pid="" wm=""
. "$(dirname "$0")/../support/stop_then_remove.sh"
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; stop_then_remove "$pid" "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
    exit 1
}
pause() { sleep "${ZZ_E2E_PAUSE:-0.1}"; }
title='クインタ盤 ZOZID32.EXE'
screen_w=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')
screen_h=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[2] }')

# The window manager, started once more if it gives up (a busy machine may
# also take seconds before it has taken the screen).
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2; do
    HOME="$work" openbox --sm-disable >> "$work/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 300); do
        wm_up && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    wm_up && break
    echo "openbox, attempt $attempt: $(tail -n 5 "$work/wm.log")" >&2
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=""
done
wm_up || fail "openbox did not start: $(cat "$work/wm.log")"

# A window's frame as "left top right bottom" (right and bottom exclusive),
# once the window manager has told its extents.
frame() {
    local w=$1 ext x y width height left right top bottom
    for _ in $(seq 50); do
        ext=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
        [ -n "$ext" ] && break
        sleep 0.1
    done
    [ -n "$ext" ] || fail "no frame extents for window $w"
    IFS=', ' read -r left right top bottom <<< "$ext"
    x=$(xwininfo -id "$w" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(xwininfo -id "$w" | awk '/Absolute upper-left Y/ { print $4 }')
    width=$(xwininfo -id "$w" | awk '/Width:/ { print $2 }')
    height=$(xwininfo -id "$w" | awk '/Height:/ { print $2 }')
    echo $((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))
}
on_screen() { # name left top right bottom
    [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ "$4" -le "$screen_w" ] && [ "$5" -le "$screen_h" ] ||
        fail "$1's frame $2,$3..$4,$5 is not wholly on the ${screen_w}x$screen_h screen"
}
clear_of_board() { # name left top right bottom
    [ "$4" -le "$bl" ] || [ "$2" -ge "$br" ] || [ "$5" -le "$bt" ] || [ "$3" -ge "$bb" ] ||
        fail "$1's frame $2,$3..$4,$5 covers the board $bl,$bt..$br,$bb"
}

cd "$work"
cp "$build"/app/BQUIN*.DAT .
printf '[Point]\r\nLeft=100\r\nTop=%s\r\n' $((screen_h - 21)) > ZOZID32.INI
env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    -u QT_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCREEN_SCALE_FACTORS \
    QT_QPA_PLATFORMTHEME=none "$game" > game.log 2>&1 &
pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -1) ||
    fail "the main window did not appear"
sleep 2 # the window manager frames it, the game moves it whole onto the screen
read -r ml mt mr mb <<< "$(frame "$main")"
on_screen "the main window" "$ml" "$mt" "$mr" "$mb"
ox=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { print $4 }')
oy=$(( $(xwininfo -id "$main" | awk '/Absolute upper-left Y/ { print $4 }') +
       $(xwininfo -id "$main" | awk '/Height:/ { print $2 }') - 368 ))
# The 10x6 board with its frame line, on the screen.
bl=$((ox + 30)) bt=$((oy + 30)) br=$((ox + 30 + 251)) bb=$((oy + 30 + 151))

# Help (F1): no larger than the screen, the board in view.
xdotool mousemove $((ox + 500)) $((oy + 100)) click 1 # the window active, nothing played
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
click() { xdotool mousemove $((ox + $1)) $((oy + $2)) click 1; pause; }
click $((30 + 25 * 1 + 10)) $((30 + 25 * 2 + 10))
for move in "3 1 0 0" "2 2 0 3" "0 0 1 4"; do
    read -r piece orient column row <<< "$move"
    click $((600 + 15)) $((1 + 30 * piece + 15))
    click $((400 + 40 * (orient % 4) + 20)) $((220 + 40 * (orient / 4) + 20))
    click $((30 + 25 * column + 10)) $((30 + 25 * row + 10))
done
# A question box: the visible window with the game's title that is neither
# the main window nor the box given (one answered already).
question() { # name, the box answered before (or none)
    local box=""
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name "$title" | grep -vx -e "$main" -e "${2:-none}" |
              head -1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no $1 from the analysis"
    echo "$box"
}
click $((406 + 16)) $((332 + 2 + 16))
box=$(question "question")
sleep 1
read -r ql qt qr qb <<< "$(frame "$box")"
on_screen "the question box" "$ql" "$qt" "$qr" "$qb"
clear_of_board "the question box" "$ql" "$qt" "$qr" "$qb"
# Not saved (Escape is No): the next question, whether to go on, is clear
# of the board too.
xdotool key Escape # the modal box has the focus
box=$(question "second question" "$box")
sleep 1
read -r cl ct cr cb <<< "$(frame "$box")"
on_screen "the second question box" "$cl" "$ct" "$cr" "$cb"
clear_of_board "the second question box" "$cl" "$ct" "$cr" "$cb"

# The position written back is the one on the screen.
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end"
pid=""
top=$(sed -n 's/^Top=\([-0-9]*\)\r$/\1/p' ZOZID32.INI)
[ -n "$top" ] || fail "no Top written"
[ $((top + mb - mt)) -le "$screen_h" ] || fail "Top=$top written back leaves the frame off the screen"
echo "frames: ok (main $ml,$mt..$mr,$mb board $bl,$bt..$br,$bb help $hl,$ht..$hr,$hb" \
     "questions $ql,$qt..$qr,$qb and $cl,$ct..$cr,$cb)"
