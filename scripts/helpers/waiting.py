"""Waiting for something to come true, for the scripts that drive a real program: the
end-to-end tests and the benchmarks."""

import time


def wait_for(probe, timeout=10.0):
    """The first true value of probe(), asked every tenth of a second, or None once timeout
    seconds have passed."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    return None


def settled(probe, quiet=0.5, timeout=10.0):
    """probe()'s value once it has stayed the same for quiet seconds, for what has no event
    of its own to wait for, or None where it keeps changing for timeout seconds."""
    deadline = time.monotonic() + timeout
    value, since = probe(), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = probe()
        if now != value:
            value, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return value
    return None
