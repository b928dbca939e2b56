#!/usr/bin/env bash
# Two builds of the program, started one after the other in the same private X server with
# 2200 typed: prints how many of their window's pixels differ, and fails unless none do. The
# rating box's caret blinks, so each window is taken a few times and the closest pair counts.
#   usage: compare_windows.sh path/to/resultboxes path/to/tessilor path/to/other/tessilor
set -euo pipefail
helpers=$(cd "$(dirname "$0")/../../scripts/helpers" && pwd)
if [ -z "${TESSILOR_PRIVATE_X:-}" ]; then
    exec env TESSILOR_PRIVATE_X=1 "$helpers/in-x-server" "$0" "$@"
fi
. "$helpers/waiting.sh"
mapfile -t boxes < <("$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shows_the_results() {
    [ "$("$helpers/read-results" "$1" "${boxes[@]}")" = "965 1117 1270" ]
}

# Leaves the window's pictures in $work/<name>-<n>.png.
take() {
    LC_ALL=C.UTF-8 "$1" &
    local running=$! window
    window=$("$helpers/find-window" "$running")
    xdotool windowfocus --sync "$window"
    xdotool type --delay 80 2200
    wait_for 10 shows_the_results "$window" \
        || { echo "FAIL $1 does not show the results of 2200" >&2; exit 1; }
    for shot in 1 2 3 4; do
        import -window "$window" "$work/$2-$shot.png"
        sleep 0.3
    done
    kill "$running"
    wait "$running" || true
}
take "$2" first
take "$3" second

fewest=
for first in "$work"/first-*.png; do
    for second in "$work"/second-*.png; do
        differing=$(compare -metric AE "$first" "$second" null: 2>&1 || true)
        if [ -z "$fewest" ] || [ "${differing%%[^0-9]*}" -lt "$fewest" ]; then
            fewest=${differing%%[^0-9]*}
        fi
    done
done
echo "$fewest pixels of the window differ"
[ "$fewest" -eq 0 ]
