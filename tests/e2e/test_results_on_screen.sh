#!/usr/bin/env bash
# Starts the program with a command in a private X server with a window manager, types 2200,
# reads the three results off the screen by OCR, and closes the window as the window
# manager's close button does. For where the accessibility bus cannot reach the program: the
# Windows program under wine, the portable one inside a minimal Debian.
#   usage: test_results_on_screen.sh COMMAND...   e.g. wine path/to/tessilor.exe
set -euo pipefail
if [ -z "${TESSILOR_PRIVATE_X:-}" ]; then
    exec env TESSILOR_PRIVATE_X=1 dbus-run-session -- \
        "$(dirname "$0")/../../scripts/helpers/in-x-server" "$0" "$@"
fi
work=$(mktemp -d)
xfwm4 --compositor=off 2>/dev/null &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

failures=0
check() {
    if [ "$1" = "$2" ]; then echo "ok   $3"; else echo "FAIL $3: '$1', not '$2'"; failures=1; fi
}

"$@" 2>"$work/stderr" &
running=$!
window=""
for _ in $(seq 1 300); do
    # By title, or by class where Qt sets the title only as _NET_WM_NAME, which xdotool's
    # search does not read.
    window=$(xdotool search --onlyvisible --name --class '^[Tt]essilor$' 2>/dev/null \
        | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
check "$([ -n "$window" ] && echo shown)" shown "the window opens"
[ -n "$window" ] || exit 1
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool type --delay 100 2200
sleep 1.5

# Each result's box on its own, at its own size: the red channel keeps the blue digits and
# drops the red shadow and the parchment.
left=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
import -window root "$work/screen.png"
results=()
for row in 203 258 314; do
    convert "$work/screen.png" -crop "92x47+$((left + 245))+$((top + row))" +repage \
        -channel R -separate -threshold 50% -bordercolor white -border 10 "$work/result.png"
    results+=("$(tesseract "$work/result.png" stdout --psm 7 \
        -c tessedit_char_whitelist=0123456789- 2>/dev/null | tr -d '[:space:]')")
done
check "${results[*]:-}" "965 1117 1270" "typing 2200 shows 965, 1117 and 1270"

wmctrl -c Tessilor
code=0
wait "$running" || code=$?
check "$code" 0 "closing the window ends the program with exit code 0"
# A program that brings its fonts has nothing to say about the system's.
check "$(grep -c QFontDatabase "$work/stderr" || true)" 0 "no warning about fonts"
exit "$failures"
