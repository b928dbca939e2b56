#!/usr/bin/env bash
# Instructions, counted by callgrind, that programs spend from exec to their first frame and
# per keystroke typed with XTest, beside the first program's as ratios: unlike wall-clock
# time, they repeat to a fraction of a percent on a shared machine. Run in an X server
# without a window manager (scripts/bench does).
#   usage: instructions.sh path/to/libfirstframeexit.so program...
set -euo pipefail
shim=$(realpath "$1")
shift
# Twenty keystrokes: ratings typed and taken back, as a player tries them.
keys=(1 5 0 0 BackSpace BackSpace BackSpace BackSpace 2 2 0 0 BackSpace BackSpace BackSpace
      BackSpace 9 9 BackSpace BackSpace)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

instructions() {
    grep -m 1 -E '^(summary|totals):' "$1" | awk '{ print $2 }'
}

first_startup="" first_keystroke=""
for program in "$@"; do
    # The program ends itself inside valgrind, which may then report a crash of its own.
    bash -c '"$@" >/dev/null 2>&1' _ env LD_PRELOAD="$shim" \
        valgrind --tool=callgrind --callgrind-out-file="$work/start" \
        "$program" 2>/dev/null || true
    startup=$(instructions "$work/start")

    valgrind --tool=callgrind --callgrind-out-file="$work/keys" "$program" >/dev/null 2>&1 &
    running=$!
    window=$(xdotool search --sync --onlyvisible --pid "$running" | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 3
    callgrind_control --zero "$running" >/dev/null 2>&1
    xdotool key --delay 400 "${keys[@]}"
    sleep 3
    callgrind_control --dump "$running" >/dev/null 2>&1
    kill "$running"
    wait "$running" 2>/dev/null || true
    keystroke=$(( $(instructions "$(ls "$work"/keys.* | head -n 1)") / ${#keys[@]} ))
    rm -f "$work"/keys*

    first_startup=${first_startup:-$startup} first_keystroke=${first_keystroke:-$keystroke}
    printf '%-40s exec to first frame %6.1f M instructions (%.2fx)   per keystroke %5.2f M (%.2fx)\n' \
        "$program" "$(echo "$startup / 1000000" | bc -l)" "$(echo "$startup / $first_startup" | bc -l)" \
        "$(echo "$keystroke / 1000000" | bc -l)" "$(echo "$keystroke / $first_keystroke" | bc -l)"
done
