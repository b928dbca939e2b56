#!/usr/bin/env bash
# Runs the end-to-end window test: the real program in a private X server with a window
# manager, driven by xdotool and read through the accessibility bus of a private D-Bus
# session.   usage: run_window_test.sh path/to/tessilor path/to/dragsource
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
drag_source=$(realpath "$2")
helpers=$here/../../scripts/helpers
# Debian's python3, which is the one with python3-pyatspi.
exec "$helpers/in-x-server" dbus-run-session -- "$helpers/with-window-manager" \
    /usr/bin/python3 "$here/test_window.py" "$program" "$drag_source"
