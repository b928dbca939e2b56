"""What the end-to-end tests share: a check that prints its verdict and keeps the failures."""

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
