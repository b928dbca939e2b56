#!/usr/bin/env bash
# Instructions, counted by callgrind, that programs spend from exec to their first frame and
# per keystroke typed with XTest, beside the first program's as ratios: unlike wall-clock
# time, they repeat to a fraction of a percent on a shared machine. The first frame is
# counted again with a cold font cache, as on the first start after fonts were installed.
# Run in an X server without a window manager (scripts/bench does).
#   usage: instructions.sh path/to/libfirstframeexit.so program...
set -euo pipefail
helpers=$(cd "$(dirname "$0")/../scripts/helpers" && pwd)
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

# The system's fonts and rules, with a cache directory of its own that starts empty.
cold_font_config() {
    rm -rf "$work/font-cache"
    cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>$work/font-cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
    echo "$work/fonts.conf"
}

first_frame() {
    # The program ends itself inside valgrind, which may then report a crash of its own.
    bash -c '"$@" >/dev/null 2>&1' _ env LD_PRELOAD="$shim" "$@" \
        valgrind --tool=callgrind --callgrind-out-file="$work/start" "$program" 2>/dev/null || true
    instructions "$work/start"
}

first_startup="" first_keystroke="" first_cold=""
for program in "$@"; do
    startup=$(first_frame)
    cold=$(first_frame FONTCONFIG_FILE="$(cold_font_config)")

    valgrind --tool=callgrind --callgrind-out-file="$work/keys" "$program" >/dev/null 2>&1 &
    running=$!
    window=$("$helpers/find-window" "$running")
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
    first_cold=${first_cold:-$cold}
    printf '%-40s exec to first frame %6.1f M instructions (%.2fx)   per keystroke %5.2f M (%.2fx)   cold font cache %7.1f M (%.2fx)\n' \
        "$program" "$(echo "$startup / 1000000" | bc -l)" "$(echo "$startup / $first_startup" | bc -l)" \
        "$(echo "$keystroke / 1000000" | bc -l)" "$(echo "$keystroke / $first_keystroke" | bc -l)" \
        "$(echo "$cold / 1000000" | bc -l)" "$(echo "$cold / $first_cold" | bc -l)"
done
