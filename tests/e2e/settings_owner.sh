#!/usr/bin/env bash
# The settings file with one owner, end to end with real processes, on the X
# display given by DISPLAY (and one X server of its own, to be ended):
# 1. the X server ends under a running game whose window was moved and whose
#    player's name was changed: Qt ends the game (status 1), the settings
#    file holds the new place and name;
# 2. two copies in one folder, each playing a whole game by keys: A changes
#    the name and quits, B (whose window was moved) quits later: A's name
#    and B's place are both kept, and so are both best times (A's without a
#    hint, B's with one);
# 3. the file's lock held by flock(1): the game goes on (its about box opens
#    and closes), nothing is written while the lock is held, and what
#    changed reaches the file once it is let go, the game still running; at
#    a SIGTERM with the lock held again the game ends at once, says why the
#    settings are not written, and the file stays as it was.
# Usage (on an X display: under tests/support/on_new_display.sh): settings_owner.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"

keys() { xdotool key --delay 15 "$@"; }
# The cursor to (column, row): Home, then the arrows.
cursor() {
    local pressed=(Home)
    for _ in $(seq "$1"); do pressed+=(Right); done
    for _ in $(seq "$2"); do pressed+=(Down); done
    keys "${pressed[@]}"
}
# start_copy: one more game in this folder; its pid and window in pid, main.
start_copy() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION QT_QPA_PLATFORMTHEME=none \
        "$game" >> game.log 2>&1 &
    pid=$!
    e2e_helpers+=("$pid")
    main=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "$title" |
           head -1) || fail "the main window of $pid did not appear"
}
focus() { xdotool windowfocus --sync "$1" || true; }
# window_of PID NAME: waits for the visible window NAME of the game PID.
window_of() {
    timeout 10 xdotool search --all --sync --onlyvisible --pid "$1" --name "$2" | head -1 ||
        fail "no window $2 of $1"
}
# gone PID NAME: waits until the game PID shows no window NAME.
gone() {
    for _ in $(seq 100); do
        xdotool search --all --onlyvisible --pid "$1" --name "$2" > /dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window $2 of $1 did not close"
}
# place_x WINDOW: the X on its start, by keys (the name can be changed from then on).
place_x() {
    focus "$1"
    cursor "${E2E_X_CELL[@]}"
    keys space
}
# rename PID WINDOW NAME: the player's name through its dialog, by keys.
rename() {
    local dialog
    focus "$2"
    keys ctrl+u
    # No window manager gives the dialog the focus: it is given here.
    dialog=$(window_of "$1" 'ユーザー名変更')
    focus "$dialog"
    xdotool type --delay 20 "$3"
    keys Return
    gone "$1" 'ユーザー名変更'
}
# play_by_keys WINDOW [hint]: the 10x6 game from start 1, by keys; with a
# hint (H) taken after the X.
play_by_keys() {
    local letters=NYVLUWFZTPI move piece orient column row
    place_x "$1"
    [ "${2:-}" = hint ] && keys h
    for move in "${E2E_MOVES[@]}"; do
        read -r piece orient column row <<< "$move"
        keys "${letters:$piece:1}" "$((orient + 1))"
        cursor "$column" "$row"
        keys Return
    done
}
# ends_with STATUS PID WHAT: the game PID ends within five seconds with STATUS.
ends_with() {
    local status=0
    for _ in $(seq 50); do
        kill -0 "$2" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$2" 2>/dev/null && fail "$3: the game did not end"
    wait "$2" || status=$?
    [ "$status" = "$1" ] || fail "$3: the game ended with status $status, not $1"
}
# The name as the settings file keeps it: 20 bytes, padded with spaces.
padded() { printf '%-20s' "$1"; }
# holds KEY=VALUE...: the settings file has each line (CR LF ended).
holds() {
    local line
    for line in "$@"; do
        grep -q "^$line"$'\r$' ZOZID32.INI || fail "no $line in the settings: $(cat -A ZOZID32.INI)"
    done
}
# eventually_holds KEY=VALUE...: within ten seconds, without the game ending.
eventually_holds() {
    local line ok
    for _ in $(seq 100); do
        ok=1
        for line in "$@"; do grep -q "^$line"$'\r$' ZOZID32.INI 2>/dev/null || ok=0; done
        [ "$ok" = 1 ] && return 0
        sleep 0.1
    done
    holds "$@"
}

# ---- 1. The X server ends under the game ----------------------------------------
outer=$DISPLAY
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> own.display 2> xvfb.log &
xvfb=$!
e2e_helpers+=("$xvfb")
for _ in $(seq 200); do [ -s own.display ] && break; sleep 0.05; done
[ -s own.display ] || fail "a second Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$(tr -dc 0-9 < own.display)"
start_copy
xdotool windowmove --sync "$main" 321 234
place_x "$main"
rename "$pid" "$main" xgone
kill -TERM "$xvfb"
ends_with 1 "$pid" "the X server's end"
grep -q "The X11 connection broke" game.log || fail "Qt did not say the display went: $(cat game.log)"
holds Left=321 Top=234 "Name=$(padded xgone)"
wait "$xvfb" 2>/dev/null || true
export DISPLAY=$outer
echo "the X server's end: the place and the name kept"

# ---- 2. Two copies ---------------------------------------------------------------
rm ZOZID32.INI game.log
printf '[Option]\r\nStatusLine=1\r\n' > ZOZID32.INI
start_copy
a=$pid a_main=$main
start_copy
b=$pid b_main=$main
xdotool windowmove --sync "$b_main" 456 123
play_by_keys "$a_main"
play_by_keys "$b_main" hint
rename "$a" "$a_main" bycopya
kill -TERM "$a"
ends_with 0 "$a" "copy A"
eventually_holds "Name=$(padded bycopya)"
kill -TERM "$b"
ends_with 0 "$b" "copy B"
holds "Name=$(padded bycopya)" Left=456 Top=123 StatusLine=1
grep -q $'^0601=[1-9][0-9]*,0\r$' <(sed -n '/^\[BestTime\]/,/^\[/p' ZOZID32.INI) ||
    fail "A's best time is gone: $(cat -A ZOZID32.INI)"
grep -q $'^0601=[1-9][0-9]*,1\r$' <(sed -n '/^\[BestTimeHints\]/,/^\[/p' ZOZID32.INI) ||
    fail "B's best time is gone: $(cat -A ZOZID32.INI)"
echo "two copies: A's name, B's place and both best times kept"

# ---- 3. The lock held by another program ------------------------------------------
rm ZOZID32.INI game.log
printf '[User]\r\nName=before\r\n' > ZOZID32.INI
cp ZOZID32.INI before.ini
# hold_lock: flock(1) holds the file's lock (not passed to its command) until
# its command, a sleep, is ended by release_lock.
hold_lock() {
    flock -o ZOZID32.INI sh -c 'echo $$ > sleeper.pid; exec sleep 600' &
    holder=$!
    e2e_helpers+=("$holder")
    for _ in $(seq 100); do [ -s sleeper.pid ] && break; sleep 0.05; done
    [ -s sleeper.pid ] || fail "flock(1) did not take the lock"
    e2e_helpers+=("$(cat sleeper.pid)")
}
release_lock() {
    kill "$(cat sleeper.pid)"
    wait "$holder" 2>/dev/null || true
    rm sleeper.pid
}
hold_lock
start_copy
xdotool windowmove --sync "$main" 222 111
place_x "$main"
rename "$pid" "$main" during
# The game answers all the while: its about box opens and closes.
focus "$main"
keys ctrl+i
focus "$(window_of "$pid" 'バージョン情報')"
keys Escape
gone "$pid" 'バージョン情報'
cmp -s ZOZID32.INI before.ini || fail "written while the lock was held: $(cat -A ZOZID32.INI)"
release_lock
eventually_holds Left=222 Top=111 "Name=$(padded during)"
kill -0 "$pid" || fail "the game ended"
cp ZOZID32.INI written.ini
hold_lock
xdotool windowmove --sync "$main" 333 222
kill -TERM "$pid"
ends_with 0 "$pid" "SIGTERM with the lock held"
release_lock
grep -q '設定を保存できません.*ファイルを別のプログラムが使用中です' game.log ||
    fail "the game did not say why: $(cat game.log)"
cmp -s ZOZID32.INI written.ini || fail "the settings changed: $(cat -A ZOZID32.INI)"
echo "a held lock: no wait, written once let go; at the end, said why not"
echo "settings with one owner: ok"
