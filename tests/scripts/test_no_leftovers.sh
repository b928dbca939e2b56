#!/usr/bin/env bash
# The helpers that start an X server, a session bus and a window manager end all of them with
# the command they run: when it succeeds, when it fails, and when the run is interrupted.
# Every process they start carries a mark in its environment, and none may be left with it.
set -euo pipefail
helpers=$(cd "$(dirname "$0")/../../scripts/helpers" && pwd)
mark=TESSILOR_LEFTOVER_CHECK=$$-$RANDOM
failed=0

left_behind() {
    grep -lsa --null-data -x -- "$mark" /proc/[0-9]*/environ 2>/dev/null \
        | grep -v "^/proc/$$/" || true
}

run() {
    env "$mark" "$helpers/in-x-server" dbus-run-session -- "$helpers/with-window-manager" "$@" \
        2>/dev/null
}

check() {
    local name=$1
    # What ends last may take its window manager's two seconds of grace.
    for _ in $(seq 50); do
        [ -z "$(left_behind)" ] && { echo "ok   $name: nothing is left running"; return; }
        sleep 0.1
    done
    echo "FAIL $name: left running: $(left_behind | sed 's|/proc/||; s|/environ||' \
        | xargs -r ps -o pid=,args= -p | tr '\n' ';')"
    failed=1
}

run true
check "a command that succeeds"
run false || true
check "a command that fails"
# A stop from outside (a CI timeout, a service manager) ends the command's whole process
# group, as Ctrl+C in a terminal does.
started=$(date +%s)
setsid env "$mark" "$helpers/in-x-server" dbus-run-session -- "$helpers/with-window-manager" \
    sleep 60 2>/dev/null &
sleep 3
kill -TERM -- -$!
wait $! 2>/dev/null || true
[ $(($(date +%s) - started)) -lt 30 ] || { echo "FAIL the run did not end when stopped"; failed=1; }
check "a run stopped"
exit $failed
