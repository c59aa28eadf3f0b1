#!/usr/bin/env bash
# The game's command line and its start on a desktop, as a player or a
# script meets them: --version/-v prints its line, --help/-h the usage (its
# syntax and the options a player may give), and both end;
# --show-error TEXT shows TEXT in a message box (and on stderr) and ends;
# any other argument gets the usage on stderr and status 2 with no window;
# without a display, one plain line and status 1 (not Qt's abort); on a
# display the window's class is the desktop entry's StartupWMClass.
# Usage (on an X display: under tests/support/on_new_display.sh): command_line_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
. "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup "$1" # the game ended before its folder goes
source_dir="$2"
version="$3"
tmp="$work"
usage='使い方: zozid32 [-h | --help | -v | --version]
ペントミノのパズル。設定と完成形は現在のフォルダに置きます。
  -h, --help     この使い方を表示して終了します
  -v, --version  版を表示して終了します'

# run ARGS...: status, stdout and stderr of one start (bounded in time, so a
# window that opens by mistake shows as status 124).
run() {
    set +e
    timeout 10 "$game" "$@" >"$tmp/out" 2>"$tmp/err"
    status=$?
    set -e
}

for a in --version -v; do
    run "$a"
    [ "$status" = 0 ] || fail "$a: status $status"
    [ "$(cat "$tmp/out")" = "zozid32 (クインタ盤) $version" ] || fail "$a: $(cat "$tmp/out")"
    [ ! -s "$tmp/err" ] || fail "$a wrote to stderr"
done
for a in --help -h; do
    run "$a"
    [ "$status" = 0 ] || fail "$a: status $status"
    [ "$(cat "$tmp/out")" = "$usage" ] || fail "$a: $(cat "$tmp/out")"
done

# Anything else: the usage on stderr, status 2, nothing on stdout, no window
# (on the offscreen platform a window would keep it running until timeout).
for args in --bogus -x --versions "-h -v" "--version extra" file.txt -platform --show-error \
    "--show-error two words" "--show-errors x"; do
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen run $args
    [ "$status" = 2 ] || fail "'$args': status $status"
    [ ! -s "$tmp/out" ] || fail "'$args' wrote to stdout"
    [ "$(tail -n +2 "$tmp/err")" = "$usage" ] || fail "'$args': no usage on stderr: $(cat "$tmp/err")"
done
[ ! -e "$tmp/ZOZID32.INI" ] || fail "a refused start wrote the settings"

# No display: one line on stderr, status 1.
no_display() {
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 10 "$game" >"$tmp/out" 2>"$tmp/err"
    status=$?
    set -e
}
for platform in "" xcb wayland "wayland;xcb"; do
    if [ -z "$platform" ]; then no_display -u QT_QPA_PLATFORM; else no_display QT_QPA_PLATFORM="$platform"; fi
    [ "$status" = 1 ] || fail "no display ($platform): status $status"
    [ "$(wc -l <"$tmp/err")" = 1 ] || fail "no display ($platform): $(cat "$tmp/err")"
    grep -q DISPLAY "$tmp/err" || fail "no display ($platform): $(cat "$tmp/err")"
done
# A display that cannot be reached: the same.
no_display -u QT_QPA_PLATFORM DISPLAY=:4321
[ "$status" = 1 ] || fail "unreachable display: status $status"
[ "$(wc -l <"$tmp/err")" = 1 ] || fail "unreachable display: $(cat "$tmp/err")"
grep -q ':4321' "$tmp/err" || fail "unreachable display: $(cat "$tmp/err")"

# --show-error without a display: the text on stderr, status 1.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$game" --show-error 'フォルダを作れません。' \
    >"$tmp/out" 2>"$tmp/err"
status=$?
set -e
[ "$status" = 1 ] || fail "--show-error without a display: status $status"
grep -qxF 'zozid32: フォルダを作れません。' "$tmp/err" || fail "--show-error: $(cat "$tmp/err")"

# A platform that needs no display still starts the game without one (it
# keeps running until the timeout ends it: status 124).
no_display QT_QPA_PLATFORM=offscreen timeout 3
[ "$status" = 124 ] || fail "offscreen without a display: status $status, $(cat "$tmp/err")"

# On the display: the window's class (WM_CLASS) is the desktop entry's.
wm_class="$(sed -n 's/^StartupWMClass=//p' "$source_dir"/data/*.desktop.in)"
[ -n "$wm_class" ] || fail "no StartupWMClass in the desktop entry"
env -u QT_QPA_PLATFORM "$game" >"$tmp/game.log" 2>&1 &
pid=$!
wait_window "$title"
class="$(xprop -id "$window" WM_CLASS)"
[ "$class" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] || fail "$class"
kill "$pid"
game_ends "SIGTERM"

# --show-error on the display: a message box with the text and the game's
# title, and no main window; Enter closes it and the program ends with 0.
env -u QT_QPA_PLATFORM "$game" --show-error 'フォルダを作れません。' >"$tmp/box.log" 2>&1 &
pid=$!
wait_window '^クインタ盤$'
box=$window
if xdotool search --onlyvisible --name "$title" >/dev/null; then
    fail "--show-error opened the main window"
fi
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
set +e
wait "$pid"
status=$?
set -e
pid=
[ "$status" = 0 ] || fail "--show-error: status $status, $(cat "$tmp/box.log")"
grep -qF 'フォルダを作れません。' "$tmp/box.log" || fail "--show-error: not on stderr"
echo "command line: ok"
