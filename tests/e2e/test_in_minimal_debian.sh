#!/usr/bin/env bash
# The portable program in a freshly bootstrapped minimal Debian that has only the libraries
# the README lists for it: it starts, and typing 2200 shows 965, 1117 and 1270.
#   usage: test_in_minimal_debian.sh path/to/tessilor path/to/resultboxes RELEASE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --start ]; then
    # Inside the private X server: the program reaches it through the server's socket folder,
    # mounted in, and a copy of its key.
    cp "$XAUTHORITY" "$DEBIAN_ROOT/tmp/xauthority"
    exec chroot "$DEBIAN_ROOT" env XAUTHORITY=/tmp/xauthority /tessilor
fi
if [ -z "${DEBIAN_ROOT:-}" ]; then
    # The README's apt line for the portable program, on the line after its marker.
    packages=$(sed -n '/<!-- the portable program.s libraries -->/{n;p}' "$here/../../README.md" \
        | sed 's/.*apt-get install //' | tr -s ' ' ',')
    [ -n "$packages" ] || { echo "no library list in the README" >&2; exit 1; }
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
    exec "$here/../../scripts/with-minimal-debian" "$3" --include "$packages" \
        --bind /tmp/.X11-unix -- "$0" "$(realpath "$1")" "$(realpath "$2")"
fi
cp "$1" "$DEBIAN_ROOT/tessilor"
exec "$here/test_results_on_screen.sh" "$2" -- "$0" --start
