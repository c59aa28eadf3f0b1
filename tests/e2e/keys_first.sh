#!/usr/bin/env bash
# Keys with no click first, end to end: the built zozid32 in a fresh folder on
# the X display given by DISPLAY, real key events from xdotool, no click
# anywhere and no focus asked for by the script.
#   first-keys  No window manager. The first key after start, each in a game
#               of its own: Alt+F then X (the quit question, which Enter
#               answers No), F1 (the help window, closed by Esc), Ctrl+I once
#               the X is placed by keys (the about box, which waits for the X
#               as its button does; closed by Enter). Each time the main
#               window has the keys again: Ctrl+Q asks, Enter keeps the game,
#               Ctrl+Q and Y end it.
#   viewer [wm] The completed-shape viewer of five saved shapes by keys:
#               Delete asks and Enter answers No (the file stays byte for
#               byte); then twice Delete answered by Y, with a move after each:
#               the first and the third record go, so each key reached the
#               viewer; the viewer still has the focus; Shift+F10 and the
#               Menu key open its menu; Esc closes it and the keys are the
#               main window's again (Ctrl+Q, Enter: No; Ctrl+Q, Y: the end).
#               With wm, under a window manager (openbox).
# Usage (on an X display: under tests/support/on_new_display.sh): keys_first.sh BUILD_DIR MODE [wm]
set -euo pipefail
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1"
mode="$2"

keys() { xdotool key --delay 20 "$@"; }
shown() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
# more_than N WHAT: more than N windows are shown within five seconds.
more_than() {
    for _ in $(seq 50); do
        [ "$(shown)" -gt "$1" ] && return 0
        sleep 0.1
    done
    fail "$2"
}
# gone ID WHAT: the window is no longer shown within five seconds.
gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "$2 is still shown"
}
# window NAME WHAT: the id of a shown window named NAME, within ten seconds.
window() {
    timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -1 || fail "no $2 appeared"
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended $1"; }
# takes_keys ID WHAT: the window gets the keyboard's focus within five seconds
# (the game asks for it; nothing here does).
takes_keys() {
    for _ in $(seq 50); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2 did not get the keyboard"
}
# quit_by_keys: Ctrl+Q asks, Enter keeps the game; Ctrl+Q again, Y ends it.
quit_by_keys() {
    local box
    keys ctrl+q
    box=$(question_box "Ctrl+Q")
    keys Return
    gone "$box" "the quit question after Enter"
    sleep 0.2
    alive "on Enter at the quit question"
    keys ctrl+q
    box=$(question_box "Ctrl+Q again")
    keys y
    game_ends "Ctrl+Q, Y"
}

printf '[Point]\r\nLeft=0\r\nTop=0\r\n' > ZOZID32.INI
case "$mode" in
first-keys)
    # Without a window manager the X server's focus follows the pointer,
    # here over the window, as a player's would be after starting it.
    xdotool mousemove 300 200
    for first in menu help about; do
        start_game
        takes_keys "$main" "the main window"
        case "$first" in
        menu)
            before=$(shown)
            keys alt+f
            more_than "$before" "Alt+F as the first key opened no menu"
            keys x # 終了(&X)
            quit_question=$(question_box "Alt+F, X")
            keys Return
            gone "$quit_question" "the quit question after Enter"
            alive "on Enter at the quit question"
            ;;
        help)
            keys F1
            help=$(window 'クインタ盤 ヘルプ' "help window on F1 as the first key")
            takes_keys "$help" "the help window"
            keys Escape
            gone "$help" "the help window after Esc"
            ;;
        about)
            # The about box waits for the X (as its button does): the X by
            # keys first, then Ctrl+I as the first command key.
            keys Home Right Down Down space ctrl+i
            about=$(window 'バージョン情報' "about box on Ctrl+I as the first command key")
            keys Return
            gone "$about" "the about box after Enter"
            ;;
        esac
        # The keys are the main window's again.
        takes_keys "$main" "after the $first, the main window"
        quit_by_keys
    done
    echo "first keys: ok"
    ;;
viewer)
    [ "${3:-}" != wm ] || {
        command -v openbox > /dev/null || { echo "openbox is not installed: skipped"; exit 77; }
        start_window_manager
    }
    "$build/tests/shape_writer_driver" fill-whole QUINW6_1.ANS 5
    cp QUINW6_1.ANS saved.ans
    record=$(($(stat -c %s saved.ans) / 5))
    start_game
    takes_keys "$main" "the main window"
    keys Home Right Down Down space # the X on start 1 of 10x6
    keys ctrl+l
    viewer=$(window '完成形閲覧' "shape viewer on Ctrl+L")
    takes_keys "$viewer" "the shape viewer"

    keys Delete
    box=$(question_box "Delete")
    keys Return
    gone "$box" "the delete question after Enter"
    takes_keys "$viewer" "after Enter at the question, the viewer"
    cmp -s saved.ans QUINW6_1.ANS || fail "Enter at the delete question changed the file"
    for turn in 1 2; do
        keys Delete
        box=$(question_box "Delete, turn $turn")
        keys y
        gone "$box" "the delete question after Y"
        takes_keys "$viewer" "after Y at the question, the viewer"
        keys Right
    done
    { dd if=saved.ans bs="$record" skip=1 count=1 status=none
      dd if=saved.ans bs="$record" skip=3 count=2 status=none; } > expected.ans
    wait_until "the file does not hold records 2, 4 and 5 of 5 after two deletes by keys" \
        cmp -s expected.ans QUINW6_1.ANS
    takes_keys "$viewer" "after the questions, the viewer"

    for menu_key in shift+F10 Menu; do
        before=$(shown)
        keys "$menu_key"
        more_than "$before" "$menu_key opened no menu in the viewer"
        keys Escape
        as_many_as() { [ "$(shown)" -eq "$before" ]; }
        wait_until "Escape left the viewer's menu open ($menu_key)" as_many_as
    done
    keys Escape
    gone "$viewer" "the viewer after Esc"
    takes_keys "$main" "after the viewer, the main window"
    quit_by_keys
    echo "viewer by keys${3:+ under a window manager}: ok"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
