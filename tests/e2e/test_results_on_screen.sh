#!/usr/bin/env bash
# Starts the program with a command in a private X server with a window manager, types 2200,
# reads the three results off the screen by OCR, and closes the window as the window
# manager's close button does. For where the accessibility bus cannot reach the program: the
# Windows program under wine, the portable one inside a minimal Debian. The first command
# prints where the results lie (the resultboxes program of the same build).
#   usage: test_results_on_screen.sh RESULTBOXES-COMMAND... -- COMMAND...
#   e.g.   test_results_on_screen.sh wine path/to/resultboxes.exe -- wine path/to/tessilor.exe
set -euo pipefail
helpers=$(cd "$(dirname "$0")/../../scripts/helpers" && pwd)
if [ -z "${TESSILOR_PRIVATE_X:-}" ]; then
    exec env TESSILOR_PRIVATE_X=1 dbus-run-session -- "$helpers/in-x-server" \
        "$helpers/with-window-manager" "$0" "$@"
fi
. "$helpers/waiting.sh"
boxes_command=()
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
    boxes_command+=("$1")
    shift
done
shift
# Wine ends its lines as Windows does.
mapfile -t boxes < <("${boxes_command[@]}" | tr -d '\r')
[ "${#boxes[@]}" -eq 3 ] || { echo "FAIL the result boxes: '${boxes[*]:-}'" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
check() {
    if [ "$1" = "$2" ]; then echo "ok   $3"; else echo "FAIL $3: '$1', not '$2'"; failures=1; fi
}

"$@" 2>"$work/stderr" &
running=$!
window=$("$helpers/find-window" || true)
check "$([ -n "$window" ] && echo shown)" shown "the window opens"
[ -n "$window" ] || exit 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool type --delay 100 2200
shows() {
    results=$("$helpers/read-results" "$window" "${boxes[@]}")
    [ "$results" = "$1" ]
}
wait_for 10 shows "965 1117 1270" || true
check "$results" "965 1117 1270" "typing 2200 shows 965, 1117 and 1270"

wmctrl -c Tessilor
code=0
wait "$running" || code=$?
check "$code" 0 "closing the window ends the program with exit code 0"
# A program that brings its fonts has nothing to say about the system's.
check "$(grep -c QFontDatabase "$work/stderr" || true)" 0 "no warning about fonts"
exit "$failures"
