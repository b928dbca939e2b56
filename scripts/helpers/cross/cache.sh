# What the builds of a static Qt and of the test libraries share, sourced by each: a cache
# folder, and a build's prefix that counts only once the build has completed, so that an
# interrupted one is started afresh. Each build holds a lock on its prefix until the script
# ends, so that two builds of the same, from two clones or terminals, never share a work
# folder: the second waits for the first and takes its result.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessilor-cross

# Prints the prefix and ends the script when that build is complete; otherwise clears the
# prefix and gives the build an empty work folder.   usage: reuse_or_start PREFIX WORK
reuse_or_start() {
    mkdir -p "$(dirname "$1")"
    exec {prefix_lock}>"$1.lock"
    if ! flock --nonblock "$prefix_lock"; then
        echo "Waiting for another build of $(basename "$1") to finish..." >&2
        flock "$prefix_lock"
    fi
    if [ -f "$1/.complete" ]; then
        echo "$1"
        exit 0
    fi
    rm -rf "$2" "$1"
    mkdir -p "$2"
}

# Marks the build complete, removes its work folder and prints the prefix.
#   usage: finish PREFIX WORK
finish() {
    touch "$1/.complete"
    rm -rf "$2"
    echo "$1"
}
