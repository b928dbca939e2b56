# Waiting for something to come true, for the scripts that drive a real program; sourced.

# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it succeeds,
# for at most SECONDS whole seconds, and fails if it never does.
wait_for() {
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
