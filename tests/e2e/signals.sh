#!/usr/bin/env bash
# The ends that do not come through the window, end to end on the X display
# given by DISPLAY: the built zozid32 gets a real SIGTERM, SIGHUP or SIGINT
# (once also while its quit question is open) and must end at once with the
# settings written, as its close box would leave them. Also the first start
# without a settings file: the all-answers viewer and the help window open
# beside the main window, wholly on the screen, not over it nor each other.
# Usage (under xvfb-run, a screen of 1600x1000): signals.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
game="$build/app/zozid32"
work="$(mktemp -d)"
pid=""
. "$(dirname "$0")/../support/stop_then_remove.sh"
trap 'stop_then_remove "$pid" "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
    exit 1
}
pause() { sleep "${ZZ_E2E_PAUSE:-0.08}"; }
title='クインタ盤 ZOZID32.EXE'
cd "$work"
cp "$build"/app/BQUIN*.DAT .

start() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
        QT_QPA_PLATFORMTHEME=none "$game" > game.log 2>&1 &
    pid=$!
    main=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -1) ||
        fail "the main window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
    ox=$X oy=$((Y + HEIGHT - 368))
}
ends_cleanly() { # what
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$1: the game did not end"
    wait "$pid" || fail "$1: the game ended with status $?"
    pid=""
}
click() { xdotool mousemove "$1" "$2" click 1; pause; }

# Each signal: the settings file, a stump before, holds every key after.
for sig in TERM HUP INT; do
    printf '[Point]\r\nLeft=40\r\nTop=30\r\n' > ZOZID32.INI
    start
    kill -s "$sig" "$pid"
    ends_cleanly "SIG$sig"
    ini=$(cat ZOZID32.INI)
    for key in Left=40 Top=30 RectDlgLeft=175 ShowAllTop=0 AbotDlgTop=110 "Name="; do
        grep -q "^$key" <<< "$ini" || fail "SIG$sig: no $key in the settings"
    done
done

# SIGTERM while the quit question waits for an answer.
rm ZOZID32.INI
start
click $((ox + 598 + 16)) $((oy + 334 + 16))
for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$title" | grep -vqx "$main" && break
    sleep 0.1
done
xdotool search --onlyvisible --name "$title" | grep -vqx "$main" || fail "no quit question"
kill -s TERM "$pid"
ends_cleanly "SIGTERM with a question open"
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
click $((ox + 30 + 25 * 1 + 10)) $((oy + 30 + 25 * 2 + 10)) # the X on start 1
click $((ox + 16 + 16)) $((oy + 288 + 16))                  # all answers
beside '全解答閲覧 QUIN6\*10'
xdotool key F1
beside 'クインタ盤 ヘルプ'
kill -s TERM "$pid"
ends_cleanly "the first start"
echo "signals and first start: ok"
