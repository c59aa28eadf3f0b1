# Sourced by the end-to-end scripts: the set-up they share. After
#   e2e_setup BUILD_DIR
# a script has: build, game (the built zozid32), work (a new folder, the
# current directory, removed at exit only after the game has ended: it
# writes its settings as it ends), pid (the running game, or empty), title,
# the window's places from core/geometry.h (ZZ_*, generated at build time
# into BUILD_DIR/tests/e2e_geometry.sh), fail, wait_until, pause, start_game,
# wait_window,
# game_ends, the clicks of play at zoom k (1 unless the script sets it),
# the window manager and the frames of windows (start_window_manager, frame,
# screen_size, on_screen),
# question_box, answer_yes, the 10x6 game of the tests (E2E_MOVES),
# check_finished_board and wait_for_finished_board.
# shellcheck disable=SC2034 # the variables are the scripts' to use

. "$(dirname "${BASH_SOURCE[0]}")/stop_then_remove.sh"

title='クインタ盤 ZOZID32.EXE'
k=1
# Processes that the script started besides the game (a window manager):
# ended after the game, before the folder goes.
e2e_helpers=()

e2e_setup() {
    build="$(cd "$1" && pwd)"
    game="$build/app/zozid32"
    pid=""
    [ -f "$build/tests/e2e_geometry.sh" ] || {
        echo "FAIL: no $build/tests/e2e_geometry.sh (built with the tests)" >&2
        exit 1
    }
    . "$build/tests/e2e_geometry.sh"
    work="$(mktemp -d)"
    trap e2e_cleanup EXIT
    cd "$work"
}

e2e_cleanup() {
    stop_then_remove "$pid"
    local helper
    for helper in "${e2e_helpers[@]}"; do stop_then_remove "$helper"; done
    rm -rf "$work"
}

# fail WHAT: the reason, then the output of the programs the script started
# (every log in the work folder: the game's own, a window manager's), so a
# failure shows what the program said and not only what the script saw; a
# screenshot of the display as it is now, kept with the logs and the
# script's own screenshots in e2e-failures/ of the build (or $ZZ_E2E_KEEP),
# whose path it prints.
fail() {
    echo "FAIL: $*" >&2
    local log any="" keep
    for log in "$work"/*.log "$work"/*/*.log; do
        [ -f "$log" ] || continue
        any=yes
        if [ -s "$log" ]; then
            echo "--- ${log#"$work"/}:" >&2
            tail -n 30 "$log" >&2
        else
            echo "--- ${log#"$work"/}: empty" >&2
        fi
    done
    [ -n "$any" ] || echo "--- no log in ${work:-the work folder}" >&2
    keep="${ZZ_E2E_KEEP:-${build:-${TMPDIR:-/tmp}}/e2e-failures}/$(basename "$0" .sh)-$$"
    if mkdir -p "$keep" 2>/dev/null; then
        if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null &&
            timeout 10 import -window root "$keep/at-failure.png" 2>/dev/null; then
            echo "--- the screen at the failure: $keep/at-failure.png" >&2
        fi
        local f last=""
        for f in "$work"/*.log "$work"/*.png "$work"/*.INI "$work"/*.ANS; do
            [ -f "$f" ] && cp -p "$f" "$keep/"
        done
        last=$(ls -t "$work"/*.png 2>/dev/null | head -1 || true)
        [ -z "$last" ] || echo "--- the script's last screenshot: $keep/${last##*/}" >&2
        echo "--- kept in $keep" >&2
    fi
    exit 1
}
# wait_until WHAT COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; fails with WHAT when it has not within ZZ_E2E_WAIT (20) seconds,
# generous for a machine busy with other work.
wait_until() {
    local what=$1 deadline=$((SECONDS + ${ZZ_E2E_WAIT:-20}))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what (not within ${ZZ_E2E_WAIT:-20} s)"
        sleep 0.1
    done
}
pause() { sleep "${ZZ_E2E_PAUSE:-0.08}"; }

# start_game [VAR=VALUE...]: the game in the current folder with the plain
# desktop theme (so the question boxes lay their buttons out the same way on
# every desktop) and none of the desktop's scale variables, its output in
# game.log; waits for its main window (main) and finds its client area
# (ox, oy at zoom k; X, Y, WIDTH, HEIGHT the window's).
start_game() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
        -u QT_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORMTHEME=none "$@" "$game" > game.log 2>&1 &
    pid=$!
    wait_window "$title"
    main=$window
    find_client
}
# wait_window NAME [SECONDS]: waits (20 s unless told) for a visible window
# whose name matches NAME and sets window to its id; fails at once when the
# game ($pid) ends first, with its status and its output.
wait_window() {
    local deadline=$((SECONDS + ${2:-20})) status=0
    window=""
    while :; do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -z "$window" ] || return 0
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || status=$?
            pid=""
            fail "the game ended with status $status before a window named '$1' appeared"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "no window named '$1' appeared within ${2:-20} s"
        sleep 0.1
    done
}
# The client area lies under the menu bar, at the bottom of the window
# (without a window manager the window's geometry is its client's).
find_client() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    ox=$X
    oy=$((Y + HEIGHT - ZZ_CLIENT_HEIGHT * k))
}

# game_ends WHAT: the game ends within five seconds with status 0.
game_ends() {
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$1: the game did not end"
    local status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" = 0 ] || fail "$1: the game ended with status $status"
}

# Clicks at places of the client area given at zoom 1, k times as far from
# its corner. (No --sync: a move to where the pointer already is would wait
# for nothing.)
click() { xdotool mousemove $((ox + k * $1)) $((oy + k * $2)) click 1; pause; }
board() { click $((ZZ_AIM_X + ZZ_CELL_PITCH * $1)) $((ZZ_AIM_Y + ZZ_CELL_PITCH * $2)); }
palette() { click "$ZZ_PALETTE_X" $((ZZ_PALETTE_Y + ZZ_ICON * $1)); }
slot() {
    click $((ZZ_TILE_X + ZZ_TILE * ($1 % ZZ_TILES_PER_ROW))) \
        $((ZZ_TILE_Y + ZZ_TILE * ($1 / ZZ_TILES_PER_ROW)))
}
save_button() { click "$ZZ_SAVE_BUTTON_X" "$ZZ_SAVE_BUTTON_Y"; }
quit_button() { click "$ZZ_QUIT_BUTTON_X" "$ZZ_QUIT_BUTTON_Y"; }
analysis_button() { click "$ZZ_ANALYSIS_BUTTON_X" "$ZZ_ANALYSIS_BUTTON_Y"; }
answers_button() { click "$ZZ_ANSWERS_BUTTON_X" "$ZZ_ANSWERS_BUTTON_Y"; }

# question_box WHAT [ANSWERED]: the id of a question box, the visible window
# with the game's title that is neither the main window nor ANSWERED.
question_box() {
    local box=""
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name "$title" | grep -vx -e "$main" -e "${2:-none}" |
              head -1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no question box appeared ($1)"
    echo "$box"
}
# answer_yes WHAT: Yes on the question box, the left of its two buttons at a
# fixed place from its lower right corner (the plain theme and the Mincho
# face lay it out so), then the box is gone.
answer_yes() {
    local box
    box=$(question_box "$1")
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH - 154 * k)) $((Y + HEIGHT - 24 * k)) click 1
    pause
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$title" | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the question box did not close ($1)"
}

# The 10x6 game of the tests from start 1: the X's cell, then the eleven
# pieces as "piece orientation column row". FINISHED_COLUMNS: the finished
# board, one string of piece letters per column, top to bottom.
E2E_X_CELL=(1 2)
E2E_MOVES=("3 1 0 0" "2 2 0 3" "0 0 1 4" "1 2 2 1" "6 7 2 3" "5 0 4 2"
           "8 0 5 0" "4 3 5 4" "9 1 7 1" "7 0 7 3" "10 1 9 0")
FINISHED_COLUMNS=(LLXVVV LXXXNV LYXFNV LYFFNN YYWFFN TYWWUU TTTWWU TPPZUU PPPZZZ IIIIIZ)

# frame WINDOW: the window's frame as "left top right bottom" (right and
# bottom exclusive), once the window manager has told its extents.
frame() {
    local w=$1 ext="" info x y width height left right top bottom
    for _ in $(seq 50); do
        ext=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
        [ -n "$ext" ] && break
        sleep 0.1
    done
    [ -n "$ext" ] || fail "no frame extents for window $w"
    IFS=', ' read -r left right top bottom <<< "$ext"
    info=$(xwininfo -id "$w")
    x=$(awk '/Absolute upper-left X/ { print $4 }' <<< "$info")
    y=$(awk '/Absolute upper-left Y/ { print $4 }' <<< "$info")
    width=$(awk '/Width:/ { print $2 }' <<< "$info")
    height=$(awk '/Height:/ { print $2 }' <<< "$info")
    echo $((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom))
}
# The screen's size: screen_w, screen_h.
screen_size() {
    screen_w=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')
    screen_h=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[2] }')
}
# on_screen NAME LEFT TOP RIGHT BOTTOM: the frame lies wholly on the screen.
on_screen() {
    [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ "$4" -le "$screen_w" ] && [ "$5" -le "$screen_h" ] ||
        fail "$1's frame $2,$3..$4,$5 is not wholly on the ${screen_w}x$screen_h screen"
}

# crop_board SHOT OUT: the 10x6 board's cells (at zoom k) of a screenshot.
crop_board() {
    local size=$((ZZ_CELL_PITCH * 10 * k))x$((ZZ_CELL_PITCH * 6 * k))
    convert "$1" -crop "$size+$((ox + ZZ_BOARD_LEFT * k))+$((oy + ZZ_BOARD_TOP * k))" +repage "$2"
}

# board_finished SHOT: whether a screenshot at zoom 1 shows the finished game,
# three probes in every cell's interior against the piece colours; what
# differs first in board_problem.
board_finished() {
    local shot=$1 c r letter d x y got
    local -A colour=([N]=000080 [Y]=008080 [V]=C000C0 [L]=0000FF [U]=FF8000 [W]=00FF00
                     [F]=C00000 [Z]=00FFFF [T]=008000 [P]=FF00FF [I]=808080 [X]=FF0000)
    board_problem=""
    crop_board "$shot" board.png
    convert board.png txt:- > board.txt
    for c in $(seq 0 9); do
        for r in $(seq 0 5); do
            letter=${FINISHED_COLUMNS[$c]:$r:1}
            # The interior's first pixel, its middle and its last, on its diagonal.
            for d in 0 $((ZZ_CELL_INTERIOR / 2)) $((ZZ_CELL_INTERIOR - 1)); do
                x=$((ZZ_CELL_PITCH * c + ZZ_CELL_INSET + d))
                y=$((ZZ_CELL_PITCH * r + ZZ_CELL_INSET + d))
                got=$(grep -m1 "^$x,$y:" board.txt | grep -o '#[0-9A-F]\{6\}' | head -1)
                if [ "$got" != "#${colour[$letter]}" ]; then
                    board_problem="cell $c,$r ($letter) shows $got at $x,$y, not #${colour[$letter]}"
                    return 1
                fi
            done
        done
    done
}
# check_finished_board SHOT: the screenshot shows the finished game.
check_finished_board() { board_finished "$1" || fail "$board_problem"; }
# wait_for_finished_board: screenshots of the display (the last in
# screen.png) until one shows the finished game, within ZZ_E2E_WAIT (20) s.
wait_for_finished_board() {
    local deadline=$((SECONDS + ${ZZ_E2E_WAIT:-20}))
    until import -window root screen.png && board_finished screen.png; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "the finished game is not shown within ${ZZ_E2E_WAIT:-20} s: $board_problem"
        sleep 0.2
    done
}

# start_window_manager: openbox on the display (started once more if it gives
# up; a busy machine may take seconds before it has taken the screen), ended
# with the script's helpers.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_window_manager() {
    local attempt wm
    for attempt in 1 2; do
        HOME="$work" openbox --sm-disable >> "$work/wm.log" 2>&1 &
        wm=$!
        e2e_helpers+=("$wm")
        for _ in $(seq 300); do
            wm_up && return 0
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.1
        done
        echo "openbox, attempt $attempt: $(tail -n 5 "$work/wm.log")" >&2
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
    done
    fail "openbox did not start: $(cat "$work/wm.log")"
}
