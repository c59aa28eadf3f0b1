#!/usr/bin/env bash
# Runs a command on an X display of its own: a new Xvfb on a display number
# that Xvfb picks itself (-displayfd), so that tests started at the same time
# (ctest -j, or two builds' tests at once) never race for one number, as
# `xvfb-run -a` can ("Xvfb failed to start"). No TCP, no authorisation: only
# local clients of this machine reach it. The server ends with the command.
# -noreset: by default the server starts over when its last client leaves,
# and refuses connections meanwhile, so a game started right after a quick
# xdotool call could find no display.
# Usage: on_new_display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
set -euo pipefail
screen="$1"
shift
tmp="$(mktemp -d)"
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
server=$!
# Xvfb writes the number once it accepts clients (within 30 s, generous for
# a busy machine).
for _ in $(seq 600); do
    [ -s "$tmp/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
display="$(tr -dc 0-9 <"$tmp/display")"
if [ -z "$display" ]; then
    echo "on_new_display.sh: Xvfb did not start" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
