#!/usr/bin/env bash
# Two builds of the same cached prefix at once, as from two clones: both succeed, one builds
# while the other waits, and the second takes the first one's result.
set -euo pipefail
here=$(cd "$(dirname "$0")/../../scripts/helpers/cross" && pwd)
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT

build() {
    (
        . "$here/cache.sh"
        prefix=$cache/thing-1 work=$cache/thing-build-1
        reuse_or_start "$prefix" "$work"
        echo built >>"$XDG_CACHE_HOME/builds"
        # A build that takes a while and writes its work folder throughout.
        for step in 1 2 3 4 5; do
            echo "$step" >>"$work/log"
            sleep 0.1
        done
        [ "$(wc -l <"$work/log")" -eq 5 ]
        mkdir -p "$prefix"
        cp "$work/log" "$prefix/result"
        finish "$prefix" "$work"
    )
}

build >"$XDG_CACHE_HOME/first" 2>/dev/null &
first=$!
build >"$XDG_CACHE_HOME/second" 2>/dev/null &
second=$!
status=0
wait "$first" || { echo "the first build failed"; status=1; }
wait "$second" || { echo "the second build failed"; status=1; }
[ "$(cat "$XDG_CACHE_HOME/builds")" = built ] || { echo "the prefix was built more than once"; status=1; }
for output in first second; do
    [ "$(cat "$XDG_CACHE_HOME/$output")" = "$XDG_CACHE_HOME/tessilor-cross/thing-1" ] \
        || { echo "the $output build printed no prefix"; status=1; }
done
[ "$(wc -l <"$XDG_CACHE_HOME/tessilor-cross/thing-1/result")" -eq 5 ] \
    || { echo "the result is not whole"; status=1; }
[ "$status" -eq 0 ] && echo "two builds at once: both succeeded, one built"
exit "$status"
