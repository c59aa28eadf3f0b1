# Sourced by the test scripts for their exit trap.
# stop_then_remove PID PATH...: ends the game PID (SIGTERM, then SIGKILL after
# five seconds) and waits for it before removing PATH..., so a game that writes
# its settings as it ends never writes into a folder being removed.
stop_then_remove() {
    local pid="$1"
    shift
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    rm -rf "$@"
}
