#!/usr/bin/env bash
# Real processes against the game's files: two writers at once, writers
# killed at random moments, a file size limit, links, another user's file.
# Usage: writers.sh BUILD_DIR CASE, CASE one of two-writers, kills,
# size-limit, links, owner, link-kill, probe-kill. Prints its figures; exit
# 77 means skipped.
set -euo pipefail
build="$(cd "$1" && pwd)"
case="$2"
driver="$build/tests/shape_writer_driver"
game="$build/app/zozid32"
answers="$build/app/zozid32-answers"
work="$(mktemp -d)"
pids=()
# fail from the end-to-end scripts' library: a failure prints the reason,
# then the game's own output (game.log) and every other log of the folder.
. "$(dirname "$0")/../support/e2e_lib.sh"
cleanup() {
    # Ended and waited for before their folder goes.
    local p
    for p in "${pids[@]}"; do stop_then_remove "$p"; done
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# start_and_close COMMAND...: starts the game by COMMAND (its output in
# game.log), closes it with SIGTERM once it catches it, as the close box
# would, and returns the game's status.
start_and_close() {
    "$@" > game.log 2>&1 &
    pids=($!)
    ready "${pids[0]}"
    kill -TERM "${pids[0]}"
    local status=0
    wait "${pids[0]}" || status=$?
    pids=()
    return "$status"
}
temporaries() { find "$work" -name '*.tmp[0-9]*-[0-9]*' | wc -l; }
# kill_at_random COMMAND...: runs it in the background, kills it with SIGKILL
# 20 to 220 ms later, waits for it and adds the temporaries it left to $left.
kill_at_random() {
    "$@" &
    pids=($!)
    sleep "0.$(printf '%03d' $((RANDOM % 200 + 20)))"
    kill -KILL "${pids[0]}"
    wait "${pids[0]}" 2>/dev/null || true
    pids=()
    left=$((left + $(temporaries)))
}
# kill_at_syscall SYSCALLS COMMAND...: runs COMMAND and kills it with SIGKILL
# the moment it first makes one of the system calls (comma-separated), before
# the call is carried out (strace's fault injection); its status is ignored.
kill_at_syscall() {
    local calls="$1"
    shift
    strace -f -o /dev/null -e trace="$calls" -e inject="$calls":signal=KILL "$@" || true
}
needs_strace() {
    strace -o /dev/null true 2> /dev/null || { echo "skipped: no strace, or no ptrace here"; exit 77; }
}
# A PID that no process has: one that has just ended.
dead_pid() {
    sleep 0 &
    local p=$!
    wait "$p"
    echo "$p"
}
# Waits until the game started in the background as pid catches SIGTERM,
# which closes it as its close box would; a game that ended instead fails at
# once, with its status and its output.
ready() {
    local caught status=0
    for _ in $(seq 300); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1" || status=$?
            pids=()
            fail "the game ended with status $status before it started"
        fi
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0)
        (((0x${caught:-0} >> 14) & 1)) && { sleep 0.3; return 0; }
        sleep 0.1
    done
    fail "the game did not start within 30 s"
}

case "$case" in
two-writers)
    # Two writers save and delete against one file at once; each deletes only
    # its own records, so the end is known exactly.
    saves=${ZZ_WRITER_SAVES:-1500}
    start=$(date +%s%N)
    "$driver" loop QUINW6_1.ANS 1 "$saves" > w1.out &
    pids+=($!)
    "$driver" loop QUINW6_1.ANS 2 "$saves" > w2.out &
    pids+=($!)
    wait "${pids[0]}" || fail "writer 1: $(cat w1.out)"
    wait "${pids[1]}" || fail "writer 2: $(cat w2.out)"
    pids=()
    ms=$((($(date +%s%N) - start) / 1000000))
    result=$("$driver" check QUINW6_1.ANS QUINW6_1.ANS.expect-1 QUINW6_1.ANS.expect-2) ||
        fail "$result"
    ops=$(($(sed 's/ops=\([0-9]*\).*/\1/' w1.out) + $(sed 's/ops=\([0-9]*\).*/\1/' w2.out)))
    switches=$(($(sed 's/.*switches=//' w1.out) + $(sed 's/.*switches=//' w2.out)))
    echo "two writers: $ops operations, $switches of them after the other writer's, $ms ms; $result"
    # The writers must really have run at once: a file changed under a writer
    # between two of its own operations, again and again. How often depends on
    # how busy the machine is (about half the operations when idle, a fifth beside
    # other builds), so the bar asks only that it happened many times over.
    [ "$switches" -ge 100 ] || fail "only $switches interleavings"
    [ "$(temporaries)" -eq 0 ] || fail "temporaries left"
    ;;
kills)
    # A writer killed at random moments while it deletes from a big shape
    # file, then while it writes a big settings file: the file is always the
    # old or the new one, and nothing it left survives the next start.
    "$driver" fill QUINW6_1.ANS 30000 # 3.7 MB
    cp QUINW6_1.ANS reference.ANS
    left=0
    for i in $(seq 20); do
        kill_at_random "$driver" rotate QUINW6_1.ANS
        "$driver" within QUINW6_1.ANS reference.ANS || fail "kill $i: the shape file is damaged"
        # Killed between its delete and its save again, the driver lost one on
        # purpose: start the next round whole.
        cp reference.ANS QUINW6_1.ANS
    done
    head -c 1500000 /dev/zero | tr '\0' 'k' | fold -w 70 | sed 's/^/k=/' > ZOZID32.INI
    printf '[Loop]\r\nTurn=1\r\n' >> ZOZID32.INI
    "$driver" ini ZOZID32.INI 1 # now in the form every later save gives it
    sed '$ s/Turn=1/Turn=2/' ZOZID32.INI > turn2.txt
    cp ZOZID32.INI turn1.txt
    for i in $(seq 20); do
        kill_at_random "$driver" ini ZOZID32.INI
        cmp -s ZOZID32.INI turn1.txt || cmp -s ZOZID32.INI turn2.txt ||
            fail "kill $i: the settings file is neither the old nor the new one"
    done
    # The next start of the game takes away what the killed writers left.
    if [ "$(temporaries)" -gt 0 ]; then
        start_and_close env QT_QPA_PLATFORM=offscreen "$game" || true
    fi
    echo "kills: 40 (20 during deletes of a 3.7 MB shape file, 20 during writes of a 1.5 MB settings file); temporaries seen after them: $left, left now: $(temporaries)"
    [ "$(temporaries)" -eq 0 ] || fail "temporaries survive: $(find "$work" -name '*.tmp*')"
    ;;
size-limit)
    # A file size limit: every writer gets EFBIG, says so, keeps the old
    # bytes, leaves no partial file and is not killed by a signal.
    "$driver" fill QUINW6_1.ANS 100
    cp QUINW6_1.ANS before.ANS
    head -c 20000 /dev/zero | tr '\0' 'k' | fold -w 70 | sed 's/^/k=/' > ZOZID32.INI
    cp ZOZID32.INI before.INI
    set +e
    (ulimit -f 8 && exec "$driver" save QUINW6_1.ANS 5)
    save=$?
    (ulimit -f 8 && exec "$driver" delete QUINW6_1.ANS) 2> delete.err
    delete=$?
    (ulimit -f 8 && QT_QPA_PLATFORM=offscreen exec "$game" > game.log 2>&1) &
    gamepid=$!
    set -e
    pids=($gamepid)
    ready "$gamepid"
    ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$gamepid/status")
    (((0x$ignored >> 24) & 1)) || fail "the game does not ignore SIGXFSZ"
    kill -TERM "$gamepid"
    set +e
    wait "$gamepid"
    status=$?
    set -e
    pids=()
    [ "$save" -eq 1 ] || fail "save under the limit: status $save"
    [ "$delete" -eq 1 ] || fail "delete under the limit: status $delete"
    grep -q "File too large" delete.err || fail "delete: no reason: $(cat delete.err)"
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
    grep -q '設定を保存できません.*ファイルの大きさの上限を超えます' game.log ||
        fail "the game did not say why"
    cmp -s QUINW6_1.ANS before.ANS || fail "the shape file changed"
    cmp -s ZOZID32.INI before.INI || fail "the settings file changed"
    # The answer generator: a file too big for the limit is not written and
    # not left half-written; the old one stays byte for byte.
    mkdir out
    printf 'old answers' > out/BQUIN512.DAT # 74 kB: past the limit
    set +e
    (ulimit -f 64 && exec "$answers" out > answers.log 2>&1)
    generator=$?
    set -e
    [ "$generator" -eq 2 ] || fail "the generator ended with status $generator: $(cat answers.log)"
    grep -q "File too large" answers.log || fail "the generator did not say why"
    [ "$(cat out/BQUIN512.DAT)" = "old answers" ] || fail "the generator changed an answer file"
    [ "$(temporaries)" -eq 0 ] || fail "temporaries left"
    echo "size limit: save and delete refused (status 1), game status 0 with its message, generator status 2; files unchanged"
    ;;
links)
    # Links stay links: a shape file, the settings file, an answer file.
    mkdir shared
    "$driver" fill shared/shapes.ANS 3
    cp shared/shapes.ANS before.ANS
    ln -s shared/shapes.ANS QUINW6_1.ANS
    "$driver" delete QUINW6_1.ANS || fail "delete through the link"
    [ -L QUINW6_1.ANS ] || fail "the shape file is no longer a link"
    [ "$(stat -c %s shared/shapes.ANS)" -eq 246 ] || fail "the target was not rewritten"
    cmp -s <(tail -c 246 before.ANS) shared/shapes.ANS || fail "the wrong record went"
    printf '[Point]\r\nLeft=40\r\n' > shared/zozid32.ini
    ln -s shared/zozid32.ini ZOZID32.INI
    start_and_close env QT_QPA_PLATFORM=offscreen "$game" ||
        fail "the game ended with status $?"
    [ -L ZOZID32.INI ] || fail "the settings file is no longer a link"
    grep -q '^Name=' shared/zozid32.ini || fail "the settings did not reach the target"
    mkdir out
    printf 'old' > shared/BQUIN320.DAT
    ln -s ../shared/BQUIN320.DAT out/BQUIN320.DAT
    "$answers" out > answers.log 2>&1 || fail "generator: $(cat answers.log)"
    [ -L out/BQUIN320.DAT ] || fail "the answer file is no longer a link"
    [ "$(stat -c %s shared/BQUIN320.DAT)" -gt 3 ] || fail "the answer file's target was not written"
    [ "$(temporaries)" -eq 0 ] || fail "temporaries left"
    echo "links: shape file, settings file and answer file rewritten at their targets"
    ;;
owner)
    [ "$(id -u)" -eq 0 ] || { echo "skipped: needs root"; exit 77; }
    command -v setpriv > /dev/null || { echo "skipped: no setpriv"; exit 77; }
    chmod 0777 "$work"
    nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
    # The other user runs copies of the programs in the work folder: the
    # build's folder may lie where only root can go (a clone in root's home,
    # or in a folder made by mktemp -d). A work folder that user cannot reach
    # either (TMPDIR in such a place) cannot serve.
    nobody test -w "$work" -a -x "$work" ||
        { echo "skipped: user nobody cannot reach the work folder $work (TMPDIR=${TMPDIR:-})"; exit 77; }
    mkdir -m 0755 programs
    cp "$driver" "$game" programs/
    driver="$work/programs/${driver##*/}" game="$work/programs/${game##*/}"
    # A sanitizer's suppressions file, which the game reads as it ends.
    if [[ "${LSAN_OPTIONS:-}" =~ (^|:)suppressions=([^:]*) ]]; then
        cp "${BASH_REMATCH[2]}" programs/lsan.supp
        LSAN_OPTIONS="${LSAN_OPTIONS/suppressions=${BASH_REMATCH[2]}/suppressions=$work/programs/lsan.supp}"
    fi
    # Root replaces the player's files and leaves them the player's.
    "$driver" fill QUINW6_1.ANS 3
    chown 65534:65534 QUINW6_1.ANS
    chmod 0640 QUINW6_1.ANS
    "$driver" delete QUINW6_1.ANS || fail "root's delete"
    [ "$(stat -c '%u:%g %a' QUINW6_1.ANS)" = "65534:65534 640" ] ||
        fail "owner after root's delete: $(stat -c '%u:%g %a' QUINW6_1.ANS)"
    printf '[Point]\r\nLeft=40\r\n' > ZOZID32.INI
    chown 65534:65534 ZOZID32.INI
    start_and_close env QT_QPA_PLATFORM=offscreen "$game" ||
        fail "the game ended with status $?"
    grep -q '^Name=' ZOZID32.INI || fail "root's game did not write the settings"
    [ "$(stat -c '%u:%g' ZOZID32.INI)" = "65534:65534" ] || fail "root's game took the settings file"
    # Another user over root's files: refused with the reason, nothing changes.
    "$driver" fill ROOT6_1.ANS 3
    chmod 0666 ROOT6_1.ANS
    cp ROOT6_1.ANS before.ANS
    set +e
    nobody "$driver" delete ROOT6_1.ANS 2> nobody.err
    refused=$?
    set -e
    [ "$refused" -eq 1 ] || fail "another user's delete of root's file: status $refused"
    grep -q "belongs to user 0" nobody.err || fail "no reason: $(cat nobody.err)"
    cmp -s ROOT6_1.ANS before.ANS || fail "root's file changed"
    printf '[Point]\r\nLeft=40\r\n' > ZOZID32.INI
    chown 0:0 ZOZID32.INI
    chmod 0644 ZOZID32.INI
    mkdir -m 0700 run && chown 65534:65534 run
    start_and_close setpriv --reuid=65534 --regid=65534 --clear-groups \
        env QT_QPA_PLATFORM=offscreen HOME="$work" XDG_RUNTIME_DIR="$work/run" "$game" ||
        fail "the player's game ended with status $?"
    grep -q '設定を保存できません.*ファイルの持ち主が別のユーザー（root）です' game.log ||
        fail "the player's game did not say why"
    [ "$(cat ZOZID32.INI)" = "$(printf '[Point]\r\nLeft=40\r\n')" ] || fail "root's settings changed"
    [ "$(temporaries)" -eq 0 ] || fail "temporaries left"
    echo "owner: root keeps the player's files theirs; the player is refused root's, with the reason"
    ;;
link-kill)
    # A delete through a link, killed at its rename: its temporary is left
    # beside the link's target, in another folder, and the game's next start
    # removes it there, and nothing else.
    needs_strace
    mkdir shared
    "$driver" fill shared/shapes.ANS 3
    cp shared/shapes.ANS before.ANS
    ln -s shared/shapes.ANS QUINW6_1.ANS
    # Another program's temporary and the temporary of a file that is no
    # link's target, their writers gone: not the game's to remove.
    dead=$(dead_pid)
    touch "shared/notes.txt.tmp$dead-0" "shared/other.ANS.tmp$dead-0"
    kill_at_syscall rename,renameat,renameat2 "$driver" delete QUINW6_1.ANS
    cmp -s shared/shapes.ANS before.ANS || fail "the killed delete changed the file"
    [ -L QUINW6_1.ANS ] || fail "the shape file is no longer a link"
    left=$(find shared -name 'shapes.ANS.tmp[0-9]*-[0-9]*' | wc -l)
    [ "$left" -eq 1 ] || fail "the kill left $left temporaries beside the target, not 1"
    start_and_close env QT_QPA_PLATFORM=offscreen "$game" || fail "the game ended with status $?"
    [ "$(find shared -name 'shapes.ANS.tmp*' | wc -l)" -eq 0 ] ||
        fail "the temporary beside the link's target survives the start: $(ls shared)"
    [ -e "shared/notes.txt.tmp$dead-0" ] && [ -e "shared/other.ANS.tmp$dead-0" ] ||
        fail "the start removed what is not the game's: $(ls shared)"
    cmp -s shared/shapes.ANS before.ANS || fail "the start changed the shape file"
    echo "link-kill: the delete killed at its rename left its temporary beside the link's target; the next start removed it and kept the others'"
    ;;
probe-kill)
    # The answer generator tries its folder with a file of its own: killed at
    # the moment that file would be removed, it leaves nothing (the file has
    # no name); a named probe an older run left is removed by the next run.
    needs_strace
    mkdir out
    kill_at_syscall unlink,unlinkat "$answers" out > answers.log 2>&1
    probes=$(find out -name '.zozid32-answers.*' | wc -l)
    [ "$probes" -eq 0 ] || fail "a kill left the generator's probe: $(ls -A out)"
    : > out/.zozid32-answers.Ab12Cd
    "$answers" out > answers.log 2>&1 || fail "generator: $(cat answers.log)"
    [ "$(ls -A out | tr '\n' ' ')" = "BQUIN320.DAT BQUIN415.DAT BQUIN512.DAT BQUIN610.DAT BQUIN88A.DAT BQUIN88C.DAT BQUIN88E.DAT BQUIN88O.DAT " ] ||
        fail "the folder holds more than the answer files: $(ls -A out)"
    echo "probe-kill: no probe outlives a kill; an old one goes at the next run"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
