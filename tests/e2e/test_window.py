"""Drives the real calculator in an X server as a user would, and reads the window back
through the accessibility tree, as a screen reader would."""

import os
import subprocess
import sys
import time

import pyatspi

PROGRAM = sys.argv[1]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(probe, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "tessilor":
            return app
    return None


def fresh(node):
    node.clearCache()
    return node


def result_captions(app):
    """The captions of the results for teams of two, three and five, found by description."""
    by_team = {}
    for node in walk(fresh(app)):
        if node.getRole() == pyatspi.ROLE_LABEL and node.description in ("2 v 2", "3 v 3", "5 v 5"):
            by_team[node.description] = node.name
    return [by_team.get(team) for team in ("2 v 2", "3 v 3", "5 v 5")]


def result_rows(app):
    """The rows that label the results for teams of two, three and five."""
    by_team = {}
    for node in walk(fresh(app)):
        if node.getRole() == pyatspi.ROLE_LABEL and node.description in ("2 v 2", "3 v 3", "5 v 5"):
            for relation in node.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    by_team[node.description] = relation.getTarget(0).name
    return [by_team.get(team) for team in ("2 v 2", "3 v 3", "5 v 5")]


def rating_box(app):
    for node in walk(fresh(app)):
        if node.name == "Введите Ваш рейтинг" and node.getRole() != pyatspi.ROLE_LABEL:
            return node
    return None


def box_text(app):
    box = rating_box(app)
    text = box.queryText()
    return text.getText(0, text.characterCount)


def error_box(app):
    for node in walk(fresh(app)):
        if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            texts = [child.name for child in walk(node) if child.getRole() == pyatspi.ROLE_LABEL]
            return node.name, [text for text in texts if text]
    return None


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def check_refuses_to_start_without_a_display():
    for display in ({}, {"DISPLAY": ":987"}):
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        environment.update(display)
        run = subprocess.run([PROGRAM], env=environment, capture_output=True, text=True, timeout=20)
        lines = run.stderr.strip().splitlines()
        named = display.get("DISPLAY", "DISPLAY")
        check(run.returncode == 1 and len(lines) == 1 and named in lines[0],
              f"without a display ({display or 'none set'}) it says so in one line and exits with 1")


def main():
    window_manager = subprocess.Popen(["xfwm4", "--compositor=off"], stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    check_refuses_to_start_without_a_display()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
                       QT_QPA_PLATFORM="xcb")
    # Qt's own options would retitle, mirror or abort the program if it read them.
    program = subprocess.Popen([PROGRAM, "-qwindowtitle", "Hacked", "-reverse", "-platform", "bogus"],
                               env=environment)
    try:
        app = wait_for(application)
        check(app is not None, "the program appears on the accessibility bus")
        if app is None:
            return
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tessilor$"],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        xdotool("windowactivate", "--sync", window)
        check(wait_for(lambda: result_captions(app) == ["0", "0", "0"]) is not None,
              "all three results read 0 at start")
        check(rating_box(app).getState().contains(pyatspi.STATE_FOCUSED), "the rating box has the focus")
        check(result_rows(app) == ["2 v 2", "3 v 3", "5 v 5"],
              "each result is labelled by its row of the team picture")

        # Dead keys and compose sequences type no character past the box's rules.
        xdotool("key", "--delay", "80", "dead_circumflex", "2", "dead_acute", "a",
                "Multi_key", "1", "2")
        time.sleep(0.5)
        check(error_box(app) is None, "composed keys bring no error box")
        check(box_text(app) in ("", "2", "212", "12"), "composed keys type plain digits or nothing")
        xdotool("key", "BackSpace", "BackSpace", "BackSpace")
        check(wait_for(lambda: box_text(app) == "") is not None, "Backspace empties the box again")

        # A screen reader's write obeys the length limit as a paste does.
        rating_box(app).queryEditableText().setTextContents("123456789")
        time.sleep(0.3)
        check(box_text(app) == "", "a nine-character write through the accessibility bus is refused")
        rating_box(app).queryEditableText().setTextContents("2200")
        check(wait_for(lambda: result_captions(app) == ["965", "1117", "1270"]) is not None,
              "a screen reader's write of 2200 shows 965, 1117, 1270")
        xdotool("key", "--delay", "50", "alt+BackSpace")
        time.sleep(0.3)
        check(box_text(app) == "2200", "Alt+Backspace does not edit the text")
        xdotool("key", "--delay", "50", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
        check(wait_for(lambda: box_text(app) == "") is not None, "Backspace empties the box")

        xdotool("type", "--delay", "50", "1500")
        check(wait_for(lambda: result_captions(app) == ["261", "303", "344"]) is not None,
              "typing 1500 shows 261, 303, 344")

        subprocess.run(["xclip", "-selection", "clipboard"], input="7", text=True, check=True)
        xdotool("key", "--delay", "50", "BackSpace", "BackSpace", "ctrl+v", "a", "minus")
        check(wait_for(lambda: box_text(app) == "-15") is not None,
              "Backspace deletes, Ctrl+V and a letter do nothing, minus toggles the sign")
        check(wait_for(lambda: result_captions(app) == ["8", "9", "11"]) is not None,
              "the results follow the rating -15")

        xdotool("key", "--delay", "50", "minus", "BackSpace", "BackSpace")
        check(wait_for(lambda: result_captions(app) == ["0", "0", "0"]) is not None,
              "an emptied box shows 0 again")
        xdotool("key", "minus")
        box = wait_for(lambda: error_box(app))
        check(box is not None, "the minus key in the empty box opens an error box")
        if box is not None:
            caption, texts = box
            check(caption == "Tessilor", "the error box's caption is Tessilor")
            check("\u200e'\u2068-\u2069' is not a valid floating point value.\u200e" in texts,
                  "the error box reads the conversion message with a full stop")
        xdotool("key", "Return")
        check(wait_for(lambda: error_box(app) is None) is not None, "Enter dismisses the box")
        check(box_text(app) == "-", "the text stays '-'")
        check(result_captions(app) == ["0", "0", "0"], "the results keep their values")
        title = subprocess.run(["xdotool", "getwindowname", window], check=True,
                               capture_output=True, text=True).stdout.strip()
        check(title == "Tessilor", "Qt's own options on the command line are not read")

        subprocess.run(["wmctrl", "-c", "Tessilor"], check=True)
        code = program.wait(timeout=10)
        check(code == 0, "closing the window ends the program with exit code 0")
    finally:
        if program.poll() is None:
            program.kill()
        window_manager.terminate()


main()
sys.exit(1 if failures else 0)
