#!/usr/bin/env bash
# The ends that do not come through the window, end to end on the X display
# given by DISPLAY: the built zozid32 gets a real SIGTERM, SIGHUP or SIGINT
# (once also while its quit question is open) and must end at once with the
# settings written, as its close box would leave them. Also the first start
# without a settings file: the all-answers viewer and the help window open
# beside the main window, wholly on the screen, not over it nor each other.
# Usage (on an X display: under tests/support/on_new_display.sh, a screen of 1600x1000): signals.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"
cp "$build"/app/BQUIN*.DAT .

start() {
    start_game
    mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
}

# Each signal: the settings file, a stump before, holds every key after.
for sig in TERM HUP INT; do
    printf '[Point]\r\nLeft=40\r\nTop=30\r\n' > ZOZID32.INI
    start
    kill -s "$sig" "$pid"
    game_ends "SIG$sig"
    ini=$(cat ZOZID32.INI)
    for key in Left=40 Top=30 RectDlgLeft=175 ShowAllTop=0 AbotDlgTop=110 "Name="; do
        grep -q "^$key" <<< "$ini" || fail "SIG$sig: no $key in the settings"
    done
done

# SIGTERM while the quit question waits for an answer.
rm ZOZID32.INI
start
quit_button
question_box "quit" > /dev/null
kill -s TERM "$pid"
game_ends "SIGTERM with a question open"
grep -q $'^Left=10\r$' ZOZID32.INI || fail "settings not written with a question open"

# First start: no settings file. The viewer and the help open beside the
# main window (there is room around it), on the screen, neither over the
# main window nor over each other.
rm ZOZID32.INI
start
screen_w=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')
screen_h=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[2] }')
placed=("$mx $my $mw $mh main window")
beside() { # window name
    local w other ax ay aw ah
    w=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -1) ||
        fail "$1 did not open"
    eval "$(xdotool getwindowgeometry --shell "$w")"
    for other in "${placed[@]}"; do
        read -r ax ay aw ah _ <<< "$other"
        [ "$X" -ge $((ax + aw)) ] || [ $((X + WIDTH)) -le "$ax" ] ||
            [ "$Y" -ge $((ay + ah)) ] || [ $((Y + HEIGHT)) -le "$ay" ] ||
            fail "$1 at $X,$Y ${WIDTH}x$HEIGHT overlaps the ${other#* * * * } ($ax,$ay ${aw}x$ah)"
    done
    [ $((X + WIDTH)) -le "$screen_w" ] && [ $((Y + HEIGHT)) -le "$screen_h" ] && [ "$Y" -ge 0 ] ||
        fail "$1 at $X,$Y ${WIDTH}x$HEIGHT is not wholly on the screen"
    placed+=("$X $Y $WIDTH $HEIGHT $1")
}
board "${E2E_X_CELL[@]}"
answers_button
beside '全解答閲覧 QUIN6\*10'
xdotool key F1
beside 'クインタ盤 ヘルプ'
kill -s TERM "$pid"
game_ends "the first start"
echo "signals and first start: ok"
