#!/usr/bin/env bash
# The main window's place under a real window manager (openbox, started here,
# which frames windows with a title bar and borders), end to end on the X
# display given by DISPLAY. Cases:
#   restarts     six starts and ends of the game with the status line on and
#                six with it off: each round the frame lands exactly on the
#                stored position, stays there, its title bar on the screen,
#                and the same position is written back.
#   status-line  the status line switched through the menu (表示, ステータス行):
#                at x2 on a screen too low for x2 with the line, the window
#                falls back to x1 and returns to x2 when the line goes; at x1
#                at the bottom of the screen it moves up to stay wholly on it;
#                started at x2 with the line, which fits only without the
#                frame, it falls back to x1 once framed.
# Usage (on an X display: under tests/support/on_new_display.sh, a screen of
# 1280x840): places.sh BUILD_DIR CASE
set -euo pipefail
command -v openbox > /dev/null || { echo "openbox is not installed: skipped"; exit 77; }
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"
case_name="$2"
screen_size
start_window_manager

# The settings' value of a key, or nothing.
setting() { sed -n "s/^$1=\\([-0-9]*\\)\\r\$/\\1/p" ZOZID32.INI; }

# settled_frame WHAT LEFT TOP: waits until the main window's frame has its
# top-left corner at LEFT,TOP and then keeps it for two seconds (the game
# places a window again while the window manager frames it); the frame as
# "left top right bottom" in fl ft fr fb.
settled_frame() {
    local what=$1 want="$2 $3" seen="" since=""
    for _ in $(seq 100); do
        read -r fl ft fr fb <<< "$(frame "$main")"
        if [ "$fl $ft" = "$want" ]; then
            [ -n "$since" ] || since=$(date +%s%N)
            [ $(($(date +%s%N) - since)) -ge 2000000000 ] && return 0
        else
            since=""
        fi
        seen="$fl,$ft..$fr,$fb"
        sleep 0.1
    done
    fail "$what: the frame is at $seen, not at $2,$3"
}

# client_changed WHAT [WIDTH]: waits until the main window's own height
# (without the frame) differs from HEIGHT (and its width is WIDTH); then
# WIDTH and HEIGHT are the new ones.
client_changed() {
    local before=$HEIGHT width=${2:-}
    for _ in $(seq 100); do
        eval "$(xdotool getwindowgeometry --shell "$main")"
        [ "$HEIGHT" != "$before" ] && { [ -z "$width" ] || [ "$WIDTH" = "$width" ]; } && return 0
        sleep 0.1
    done
    fail "$1: the window is ${WIDTH}x$HEIGHT (it was $before high${width:+; $width wide wanted})"
}

# The status line switched by the keyboard: the 表示 menu, its S.
toggle_status_line() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key alt+v
    pause
    xdotool key s
    pause
}

ends() {
    kill -TERM "$pid"
    game_ends "$1"
}

case "$case_name" in
restarts)
    # With the status line: no position stored, so the first start places it
    # (10, 10) and each later one where the one before ended. Without it:
    # from a stored position.
    for status in 1 0; do
        if [ "$status" = 1 ]; then
            printf '[Option]\r\nStatusLine=1\r\n' > ZOZID32.INI
            want_left=10 want_top=10
        else
            printf '[Point]\r\nLeft=100\r\nTop=100\r\n[Option]\r\nStatusLine=0\r\n' > ZOZID32.INI
            want_left=100 want_top=100
        fi
        for round in 1 2 3 4 5 6; do
            what="status line $status, start $round"
            start_game
            settled_frame "$what" "$want_left" "$want_top"
            on_screen "$what: the main window" "$fl" "$ft" "$fr" "$fb"
            ends "$what"
            [ "$(setting Left),$(setting Top)" = "$fl,$ft" ] ||
                fail "$what: Left=$(setting Left) Top=$(setting Top) written for a frame at $fl,$ft"
        done
    done
    echo "restarts: ok (the frame at $want_left,$want_top each time, with and without the status line)"
    ;;
status-line)
    # x1 with the frame's bottom edge on the screen's (a stored position
    # partly below it, moved up): the status line moves it up by its height.
    printf '[Point]\r\nLeft=40\r\nTop=%s\r\n' $((screen_h - 100)) > ZOZID32.INI
    start_game
    read -r fl ft fr fb <<< "$(frame "$main")"
    top=$((screen_h - (fb - ft)))
    settled_frame "x1 at the bottom" 40 "$top"
    x1_height=$HEIGHT
    toggle_status_line
    client_changed "the status line on at x1" "$ZZ_CLIENT_WIDTH"
    line=$((HEIGHT - x1_height))
    [ "$line" -gt 0 ] || fail "the status line made the window ${line} pixels taller"
    settled_frame "x1 with the status line" 40 $((top - line))
    on_screen "x1 with the status line" "$fl" "$ft" "$fr" "$fb"
    ends "x1"
    [ "$(setting Top)" = $((top - line)) ] || fail "Top=$(setting Top) written, not $((top - line))"

    # x2 at the top of the screen: it fits without the status line (with
    # openbox's title bar), not with it: x1 then, and x2 again without it.
    printf '[Point]\r\nLeft=0\r\nTop=0\r\n[Option]\r\nZoom=2\r\n' > ZOZID32.INI
    start_game
    [ "$WIDTH" = $((2 * ZZ_CLIENT_WIDTH)) ] || fail "not started at x2: $WIDTH wide"
    settled_frame "x2" 0 0
    x2_height=$HEIGHT
    [ $((fb - ft + 2 * line)) -gt "$screen_h" ] ||
        fail "x2 with the status line would fit the ${screen_w}x$screen_h screen: no test"
    toggle_status_line
    client_changed "the status line on at x2" "$ZZ_CLIENT_WIDTH"
    [ "$HEIGHT" = $((x1_height + line)) ] ||
        fail "at x1 with the status line the window is $HEIGHT high, not $((x1_height + line))"
    settled_frame "x1 with the status line" 0 0
    on_screen "x1 with the status line" "$fl" "$ft" "$fr" "$fb"
    toggle_status_line
    client_changed "the status line off at x2" $((2 * ZZ_CLIENT_WIDTH))
    [ "$HEIGHT" = "$x2_height" ] || fail "back at x2 the window is $HEIGHT high, not $x2_height"
    settled_frame "x2 again" 0 0
    ends "x2"
    [ "$(setting Zoom)" = 2 ] || fail "the chosen zoom was not kept: Zoom=$(setting Zoom)"

    # Started at x2 with the line, which fits the screen without the title
    # bar and borders but not with them: fitted again once framed, x1.
    [ $((x2_height + 2 * line)) -le "$screen_h" ] ||
        fail "x2 with the status line would not fit even unframed: no test"
    printf '[Point]\r\nLeft=0\r\nTop=0\r\n[Option]\r\nZoom=2\r\nStatusLine=1\r\n' > ZOZID32.INI
    start_game
    HEIGHT=0
    client_changed "started at x2 with the status line" "$ZZ_CLIENT_WIDTH"
    settled_frame "started at x2 with the status line" 0 0
    [ "$WIDTH" = "$ZZ_CLIENT_WIDTH" ] || fail "started at x2 with the status line: $WIDTH wide"
    on_screen "started at x2 with the status line" "$fl" "$ft" "$fr" "$fb"
    ends "started at x2"
    echo "status line: ok (x1 moved up by $line; x2 falls back to x1 and returns; started at" \
         "x2 with the line, x1 once framed)"
    ;;
*)
    fail "no case $case_name"
    ;;
esac
