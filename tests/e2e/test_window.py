"""Drives the real calculator in an X server as a user would, and reads the window back
through the accessibility tree, as a screen reader would."""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The helpers and waits that the tests and the benchmarks share.
HELPERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "helpers")
sys.path.insert(0, HELPERS)
from checks import check, failures  # noqa: E402
from waiting import settled, wait_for  # noqa: E402

PROGRAM = sys.argv[1]
DRAG_SOURCE = sys.argv[2]
# The self-contained builds bring a Qt of their own, whose screen readers' bridge bounds the
# ranges it is asked about and tells a client when a write is refused. The system's Qt
# does neither: a range up to INT_MAX would freeze the program there for good.
OWN_QT = "libQt6Gui" not in subprocess.run(["ldd", PROGRAM], capture_output=True,
                                           text=True).stdout


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def application(name="tessilor"):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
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


def text_questions_answered(box):
    """Asks the box's text every question a screen reader asks, at every offset and boundary;
    false when one gets no answer."""
    text = box.queryText()
    boundaries = (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                  pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
                  pyatspi.TEXT_BOUNDARY_LINE_END)
    try:
        for offset in range(text.characterCount + 1):
            for boundary in boundaries:
                for ask in (text.getTextBeforeOffset, text.getTextAtOffset,
                            text.getTextAfterOffset):
                    ask(offset, boundary)
    except GLib.Error:
        return False
    return True


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def paste(text):
    """Puts text on the clipboard and pastes it with Shift+Insert."""
    subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True,
                   env=dict(os.environ, LC_ALL="C.UTF-8"))
    xdotool("key", "shift+Insert")


def dismiss_error_box(app):
    xdotool("key", "Return")
    return wait_for(lambda: error_box(app) is None) is not None


def screen_pixels(x, y, width, height):
    """The screen's pixels in a rectangle, as rows of (red, green, blue)."""
    data = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                           "+repage", "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    # A binary PPM: "P6", width, height and the largest value, each after whitespace.
    fields, offset = [], 0
    while len(fields) < 4:
        while data[offset:offset + 1].isspace():
            offset += 1
        end = offset
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[offset:end])
        offset = end
    offset += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[offset:]
    return [[tuple(pixels[(row * width + column) * 3:(row * width + column) * 3 + 3])
             for column in range(width)] for row in range(height)]


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def window_extents(app):
    """Where the window's inside lies on the screen, as the program itself tells it: x, y,
    width and height. (xdotool counts a window manager's frame in twice.)"""
    return extents(fresh(app).getChildAtIndex(0))


def check_writes_behind_the_error_box_say_refused(app):
    """With the error box open over 'abc', every write is answered false and changes
    nothing; a cut leaves the clipboard as it was."""
    subprocess.run(["xclip", "-selection", "clipboard"], input="7", text=True, check=True)
    editable = rating_box(app).queryEditableText()
    answers = {"insertText": editable.insertText(0, "1", 1),
               "deleteText": editable.deleteText(0, 1),
               "pasteText": editable.pasteText(0),
               "setTextContents": editable.setTextContents("25"),
               "cutText": editable.cutText(0, 2)}
    check(not any(answers.values()),
          f"each write behind the error box is answered as refused ({answers})")
    clipboard = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                               text=True, timeout=5).stdout
    check(settled(lambda: box_text(app)) == "abc" and clipboard == "7",
          f"a refused cut leaves the text and the clipboard ('{clipboard}')")


def check_any_range_answered_at_once(text):
    for start, end in ((2147483646, 2147483647), (0, 100000000), (-2147483648, 2147483647)):
        started = time.monotonic()
        try:
            text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS)
            answered = True
        except GLib.Error:
            answered = False
        took = time.monotonic() - started
        check(answered and took < 1, f"the extents of {start}..{end} are answered at once "
              f"({took:.2f} s)")


def launch(environment, *arguments):
    """Starts the calculator and waits for its window; returns the process, its
    accessible application and its X window, or None where it does not appear."""
    program = subprocess.Popen([PROGRAM, *arguments], env=environment)
    app = wait_for(application)
    if app is None:
        program.kill()
        return program, None, None
    window = subprocess.run([os.path.join(HELPERS, "find-window"), str(program.pid)], check=True,
                            capture_output=True, text=True).stdout.strip()
    xdotool("windowactivate", "--sync", window)
    return program, app, window


def close(program):
    subprocess.run(["wmctrl", "-c", "Tessilor"], check=True)
    return program.wait(timeout=10)


def design_pixels(app):
    """The window's prompt and everything below the rating box: what a right-to-left
    desktop must not change. The box itself, with its blinking caret, is left out."""
    x, y, _, _ = window_extents(app)
    return screen_pixels(x, y + 150, 236, 40), screen_pixels(x, y + 190, 380, 193)


def check_refuses_to_start_without_a_display():
    cases = (({}, "DISPLAY"), ({"DISPLAY": ":987"}, ":987"),
             ({"DISPLAY": ":987\n\x1b[31m"}, ":987<U+000A><U+001B>[31m"),
             ({"QT_QPA_PLATFORM": "bogus"}, "platform plugin is not installed (QT_QPA_PLATFORM=bogus)"),
             ({"WAYLAND_DISPLAY": "wayland-987"}, "WAYLAND_DISPLAY=wayland-987"),
             ({"QT_QPA_PLATFORM": "xcb:display=:987"}, "QT_QPA_PLATFORM=xcb:display=:987"),
             # A platform without a screen, where the build has it; the portable build has
             # none but X11's.
             ({"QT_QPA_PLATFORM": "linuxfb:fb=/dev/tessilor-none"},
              "(QT_QPA_PLATFORM=linuxfb:fb=/dev/tessilor-none)"))
    for display, named in cases:
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        environment.update(display)
        run = subprocess.run([PROGRAM], env=environment, capture_output=True, text=True, timeout=20)
        lines = run.stderr.strip().splitlines()
        check(run.returncode == 1 and len(lines) == 1 and named in lines[0],
              f"without a display ({display or 'none set'!r}) it says so in one line and exits with 1")


def check_refuses_an_odd_scale():
    """A scale Qt would crash on, draw nothing with or lay out for ever: one line, and the
    program goes on at the desktop's own scale."""
    for scale in ("nan", "0", "-1", "1e308", "two"):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale)
        program = subprocess.Popen([PROGRAM], env=environment, stderr=subprocess.PIPE, text=True)
        try:
            program.wait(timeout=3)
        except subprocess.TimeoutExpired:
            pass
        running = program.poll() is None
        program.terminate()
        said = [line for line in program.communicate(timeout=10)[1].splitlines()
                if "QT_SCALE_FACTOR" in line]
        check(running and len(said) == 1 and f"QT_SCALE_FACTOR={scale} is no scale" in said[0],
              f"QT_SCALE_FACTOR={scale} is refused in one line and the program runs ({said})")


def check_refuses_an_8_bit_display():
    """On a display of 256 colours Qt can paint nothing: one line, not a black window."""
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                               "640x480x8"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        display = ":" + server.stdout.readline().decode().strip()
        run = subprocess.run([PROGRAM], env=dict(os.environ, DISPLAY=display),
                             capture_output=True, text=True, timeout=20)
    finally:
        server.terminate()
        server.wait()
    lines = run.stderr.strip().splitlines()
    check(run.returncode == 1 and len(lines) == 1 and "8-bit colour" in lines[0],
          f"on an 8-bit display it says so in one line and exits with 1 ({lines[:2]})")


def check_starts_without_a_session_bus(environment):
    """As over ssh -X: no session bus, and none started for the program and left behind."""
    def autolaunched():
        return subprocess.run(["pgrep", "-f", "dbus-launch --autolaunch"],
                              capture_output=True, text=True).stdout.split()

    before = autolaunched()
    bare = {key: value for key, value in environment.items()
            if key not in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")}
    program = subprocess.Popen([PROGRAM], env=bare)
    # Not on the accessibility bus, which is found through the session bus: by its window.
    try:
        shown = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(program.pid)], capture_output=True, timeout=15).returncode == 0
    except subprocess.TimeoutExpired:
        shown = False
    check(shown, "without a session bus the window opens")
    check(close(program) == 0 if shown else program.kill(), "and then closes normally")
    check(autolaunched() == before, "without a session bus none is started and left behind")


def check_starts_with_a_session_bus_that_never_answers(environment):
    """A session bus that takes connections and never answers, as a stopped daemon does: the
    window opens at once all the same, and one line says why screen readers cannot reach it."""
    folder = tempfile.mkdtemp()
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(os.path.join(folder, "bus"))
    listener.listen(16)
    hung = dict(environment, DBUS_SESSION_BUS_ADDRESS=f"unix:path={folder}/bus")
    hung.pop("AT_SPI_BUS_ADDRESS", None)
    started = time.monotonic()
    program = subprocess.Popen([PROGRAM], env=hung, stderr=subprocess.PIPE, text=True)
    try:
        shown = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(program.pid)], capture_output=True, timeout=15).returncode == 0
    except subprocess.TimeoutExpired:
        shown = False
    waited = time.monotonic() - started
    check(shown and waited < 5,
          f"with a session bus that never answers the window opens at once ({waited:.1f} s)")
    if shown:
        close(program)
    else:
        program.kill()
    said = [line for line in program.communicate()[1].splitlines() if "session bus" in line]
    check(len(said) == 1 and "does not answer" in said[0],
          f"and one line says that the session bus does not answer ({said})")
    listener.close()
    shutil.rmtree(folder)


def start_listening(environment, heard, kinds, seconds):
    """Starts the program and hands the accessibility events of the kinds to heard, as a
    screen reader hears them, until heard stops the registry's loop or the seconds are up;
    returns the running program."""
    pyatspi.Registry.registerEventListener(heard, *kinds)
    program = subprocess.Popen([PROGRAM], env=environment)
    timer = GLib.timeout_add(seconds * 1000, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    if GLib.main_context_default().find_source_by_id(timer) is not None:
        GLib.source_remove(timer)
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    wait_for(application)
    return program


def check_focus_reaches_the_screen_reader_before_any_selection(environment):
    """At start the focus event must come first: a screen reader that hears of a selection
    or a caret before it takes the focus silently. Qt's bridge joins the accessibility bus
    while the program starts, and on a slow start it may join after the window took the
    focus, when there is nothing to hear in either order: the start is then tried again."""
    kinds = ("object:state-changed:focused", "object:text-selection-changed",
             "object:text-caret-moved")
    for _ in range(3):
        events = []

        def heard(event):
            if event.source is not None and event.source.name == "Введите Ваш рейтинг":
                events.append(event.type)
                if event.type.startswith("object:state-changed:focused") and event.detail1:
                    GLib.timeout_add(500, pyatspi.Registry.stop)

        program = start_listening(environment, heard, kinds, 20)
        check(close(program) == 0, "the program then closes normally")
        if events:
            break
    check(bool(events) and events[0].startswith("object:state-changed:focused"),
          f"at start the box's focus event reaches the screen reader first ({events[:3]})")


def check_results_are_announced(environment):
    """Typing 2200, a screen reader hears the three results after each change, the focus
    staying in the box: before Qt 6.8 from a notification that appears (Qt's bridge sends a
    changed description without its text there), from Qt 6.8 from the box's description.
    The box's menu, opened from the keyboard, starts on its first entry; a paste from it is
    read as the focus comes back to the box, the results in its description, and no
    notification says them again."""
    kinds = ("object:state-changed:focused", "object:state-changed:showing",
             "object:property-change:accessible-description", "window:activate")
    announced, after_menu = [], []

    def type_rating():
        xdotool("type", "--delay", "150", "2200")
        GLib.timeout_add(1500, paste_from_menu)
        return False

    def paste_from_menu():
        subprocess.run(["xclip", "-selection", "clipboard"], input="1500", text=True,
                       check=True)
        after_menu.append("menu")
        xdotool("key", "Home", "shift+End", "shift+F10")
        GLib.timeout_add(700, lambda: xdotool("key", "p"))
        GLib.timeout_add(2200, pyatspi.Registry.stop)
        return False

    def heard(event):
        source = event.source
        if source is None:
            return
        if event.type.startswith("object:state-changed:focused") and event.detail1 \
                and source.name == "Введите Ваш рейтинг" and not announced:
            announced.append(None)
            GLib.timeout_add(500, type_rating)
        elif event.type.startswith("object:state-changed:focused") and event.detail1 \
                and after_menu:
            after_menu.append(("focus", source.name))
        elif event.type.startswith("window:activate") and after_menu:
            # As the menu closes, Qt's bridge tells of the window's activation too.
            after_menu.append("activated")
        elif event.type.startswith("object:state-changed:showing") and event.detail1 \
                and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            (after_menu if after_menu else announced).append(source.name)
        elif event.type.startswith("object:property-change:accessible-description") \
                and isinstance(event.any_data, str) and not after_menu:
            announced.append(event.any_data)

    program = start_listening(environment, heard, kinds, 30)
    app = application()
    described = rating_box(app).description if app is not None else None
    close(program)
    spoken = [text for text in announced if text]
    check(spoken[-1:] == ["2 v 2: 965, 3 v 3: 1117, 5 v 5: 1270"] and len(spoken) == 4,
          f"typing 2200 announces the results once after each change ({spoken})")
    heard_after = after_menu[1:]
    back = ("focus", "Введите Ваш рейтинг")
    check(heard_after[:1] == [("focus", "Undo")],
          f"Shift+F10 opens the menu on its first entry, which takes the focus ({heard_after})")
    check(back in heard_after and "activated" not in heard_after[:heard_after.index(back)],
          f"no activation of the window is told while the menu is open ({heard_after})")
    told = [heard for heard in heard_after if heard != "activated"]
    notices = [heard for heard in told if isinstance(heard, str)]
    check(not notices and told[-1:] == [back]
          and described == "2 v 2: 261, 3 v 3: 303, 5 v 5: 344",
          f"1500 pasted from the menu is read once, as the focus comes back to the box, which "
          f"describes its results ({heard_after}, {described})")


def check_right_to_left_desktop(environment, left_to_right_design):
    """Under a right-to-left language, Qt's own texts mirror, but not the window."""
    program, app, window = launch(dict(environment, LC_ALL="he_IL.UTF-8", LANGUAGE="he"))
    check(app is not None, "the program starts under he_IL")
    if app is None:
        return
    xdotool("type", "--delay", "50", "999")
    xdotool("key", "minus")
    check(wait_for(lambda: result_captions(app) == ["-156", "-181", "-206"]) is not None,
          "under he_IL -999 gives -156, -181, -206")
    check(wait_for(lambda: design_pixels(app) == left_to_right_design) is not None,
          "under he_IL the window, -156 included, is drawn exactly as under C")

    # A right-to-left paste inside the English sentence: the full stop stays at its end.
    xdotool("key", "--delay", "50", "minus", "BackSpace", "BackSpace", "BackSpace")
    wait_for(lambda: box_text(app) == "")
    paste("אבג")
    box = wait_for(lambda: error_box(app))
    check(box is not None, "a Hebrew paste opens the error box")
    label = next((node for node in walk(fresh(app)) if node.getRole() == pyatspi.ROLE_LABEL
                  and "is not a valid floating point value" in node.name), None)
    if label is not None:
        x, y, width, height = extents(label)
        pixels = screen_pixels(x, y, width, height)
        background = pixels[0][0]
        inked = [column for column in range(width)
                 if any(pixels[row][column] != background for row in range(height))]
        # The rightmost ink is the full stop's: low on the line, where no quote mark or
        # letter ends.
        rightmost = inked[-1] if inked else 0
        rows = [row for row in range(height) if pixels[row][rightmost] != background]
        text_rows = [row for row in range(height)
                     if any(pixels[row][column] != background for column in inked)]
        check(rows and text_rows and rows[0] > (text_rows[0] + text_rows[-1]) / 2,
              "the Hebrew error sentence ends with its full stop at the right")
    else:
        check(False, "the error box's sentence can be read")
    check(dismiss_error_box(app), "Enter dismisses the box")
    check(close(program) == 0, "the program under he_IL closes normally")


def check_drag_from_another_program(app, text, taken):
    """Drags text onto the rating box from another program that offers it to move only:
    the box may only copy, so it refuses, and the other program keeps its text."""
    source = subprocess.Popen([DRAG_SOURCE, text],
                              env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        source_app = wait_for(lambda: application(os.path.basename(DRAG_SOURCE)))
        check(source_app is not None, "the other program appears on the accessibility bus")
        if source_app is None:
            return
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^Drag source$"], check=True, capture_output=True,
                                text=True).stdout.split()[0]
        xdotool("windowmove", "--sync", window, "20", "20")
        xdotool("windowactivate", "--sync", window)

        def source_node():
            return next(node for node in walk(fresh(source_app)) if node.name == "drag source")

        # Where the other program has taken in its move.
        source_x, source_y, source_width, source_height = settled(lambda: extents(source_node()))
        box_x, box_y, box_width, box_height = extents(rating_box(app))
        start = (source_x + source_width // 2, source_y + source_height // 2)
        end = (box_x + box_width // 2, box_y + box_height // 2)
        xdotool("mousemove", "--sync", *map(str, start))
        xdotool("mousedown", "1")
        # A hand's pace, which the drag needs to start and to reach the box.
        for step in range(1, 21):
            xdotool("mousemove", str(start[0] + (end[0] - start[0]) * step // 20),
                    str(start[1] + (end[1] - start[1]) * step // 20))
            time.sleep(0.05)
        time.sleep(0.3)
        xdotool("mouseup", "1")
        check(wait_for(lambda: source_node().description == "drag ended") is not None,
              "the other program's drag ends")
        kept = source_node().queryText().getText(0, -1)
        check(box_text(app) == taken, f"a drop of {text!r} from another program leaves {taken!r}")
        check(kept == text, f"the other program keeps its {text!r} ({kept!r})")
    finally:
        source.terminate()
        source.wait(timeout=10)


def main():
    check_refuses_to_start_without_a_display()
    check_refuses_an_odd_scale()
    check_refuses_an_8_bit_display()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
                       QT_QPA_PLATFORM="xcb")
    check_focus_reaches_the_screen_reader_before_any_selection(environment)
    check_results_are_announced(environment)
    check_starts_without_a_session_bus(environment)
    check_starts_with_a_session_bus_that_never_answers(environment)
    # Qt's own options would retitle, mirror or abort the program if it read them.
    program, app, window = launch(environment, "-qwindowtitle", "Hacked", "-reverse",
                                  "-platform", "bogus")
    try:
        check(app is not None, "the program appears on the accessibility bus")
        if app is None:
            return
        check(wait_for(lambda: result_captions(app) == ["0", "0", "0"]) is not None,
              "all three results read 0 at start")
        check(rating_box(app).getState().contains(pyatspi.STATE_FOCUSED), "the rating box has the focus")
        check(result_rows(app) == ["2 v 2", "3 v 3", "5 v 5"],
              "each result is labelled by its row of the team picture")

        xdotool("type", "--delay", "50", "999")
        xdotool("key", "minus")
        check(wait_for(lambda: result_captions(app) == ["-156", "-181", "-206"]) is not None,
              "-999 gives -156, -181, -206")
        check(rating_box(app).description == "2 v 2: -156, 3 v 3: -181, 5 v 5: -206",
              "the rating box's description reads the results")
        # Once the results are drawn: the picture no longer changes.
        left_to_right_design = settled(lambda: design_pixels(app))
        xdotool("key", "--delay", "50", "minus", "BackSpace", "BackSpace", "BackSpace")
        check(wait_for(lambda: box_text(app) == "") is not None, "the box is empty again")

        # Dead keys and compose sequences type no character past the box's rules.
        # A 1 and the sign typed after them show once they have all been handled.
        xdotool("key", "--delay", "80", "dead_circumflex", "2", "dead_acute", "a",
                "Multi_key", "1", "2", "1", "minus")
        typed = wait_for(lambda: box_text(app).startswith("-") and box_text(app))
        check(error_box(app) is None, "composed keys bring no error box")
        check(typed in ("-1", "-21", "-2121", "-121"), "composed keys type plain digits or nothing")
        xdotool("key", "minus", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
        check(wait_for(lambda: box_text(app) == "") is not None, "Backspace empties the box again")

        # A screen reader's write keeps what fits, as a paste does.
        rating_box(app).queryEditableText().setTextContents("123456789")
        check(wait_for(lambda: box_text(app) == "1234") is not None,
              "a nine-character write through the accessibility bus keeps its first four")
        rating_box(app).queryEditableText().setTextContents("2200")
        check(wait_for(lambda: result_captions(app) == ["965", "1117", "1270"]) is not None,
              "a screen reader's write of 2200 shows 965, 1117, 1270")
        # A Backspace after it shows once it has been handled.
        xdotool("key", "--delay", "50", "alt+BackSpace", "BackSpace")
        check(wait_for(lambda: box_text(app) == "220") is not None,
              "Alt+Backspace does not edit the text")
        xdotool("key", "--delay", "50", "BackSpace", "BackSpace", "BackSpace")
        check(wait_for(lambda: box_text(app) == "") is not None, "Backspace empties the box")

        # A write that opens the error box is answered first; behind the box, writes are refused.
        started = time.monotonic()
        rating_box(app).queryEditableText().setTextContents("abc")
        check(time.monotonic() - started < 3, "a screen reader's write of 'abc' is answered at once")
        check(wait_for(lambda: error_box(app)) is not None, "then the error box opens")
        rating_box(app).queryEditableText().setTextContents("25")
        # Nothing comes of it: what the box and the results show stays as it was.
        check(settled(lambda: (box_text(app), result_captions(app))) == ("abc", ["0", "0", "0"]),
              "a write while the box is open is refused")
        if OWN_QT:
            check_writes_behind_the_error_box_say_refused(app)
        check(dismiss_error_box(app), "Enter dismisses the box")
        rating_box(app).queryEditableText().setTextContents("")
        check(wait_for(lambda: box_text(app) == "") is not None, "a write empties the box")

        # What a paste holds is quoted as it is: scripts beyond the Latin, Greek, Cyrillic and
        # Hebrew of the window's own fonts too, wherever the program draws with the fonts it
        # brings alone. Invisible characters are written out.
        for pasted, quoted, what in (
                ("مՀქ", "مՀქ", "an Arabic, an Armenian and a Georgian letter pasted are quoted "
                               "as they are"),
                ("\u200b12", "<U+200B>12", "a zero-width space shows as <U+200B> in the message"),
                ("12abc", "'12ab'", "a long paste keeps what fits: 12abc is read as 12ab")):
            paste(pasted)
            box = wait_for(lambda: error_box(app))
            check(box is not None and any(quoted in text for text in box[1]), what)
            check(dismiss_error_box(app), "Enter dismisses the box")
            rating_box(app).queryEditableText().setTextContents("")
            wait_for(lambda: box_text(app) == "")
        paste("12345")
        check(wait_for(lambda: box_text(app) == "1234") is not None, "12345 pasted gives 1234")
        rating_box(app).queryEditableText().setTextContents("")
        wait_for(lambda: box_text(app) == "")
        # A copied line pastes as its number.
        paste("2200\n")
        check(wait_for(lambda: result_captions(app) == ["965", "1117", "1270"]) is not None,
              "a copied line, 2200 with its line break, pastes as 2200")

        # The context menu's key for keyboards without a Menu key.
        def shown_windows():
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                                  capture_output=True, text=True).stdout.split()

        windows_before = len(shown_windows())
        xdotool("key", "shift+F10")
        check(wait_for(lambda: len(shown_windows()) == windows_before + 1) is not None,
              "Shift+F10 opens the context menu")
        xdotool("key", "Escape")
        check(wait_for(lambda: len(shown_windows()) == windows_before) is not None,
              "Escape closes the context menu")
        # A clipboard whose owner has stopped answering must not hold the menu back.
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        owner.stdin.write(b"5")
        owner.stdin.close()
        wait_for(lambda: subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                        capture_output=True, timeout=5).stdout == b"5")
        os.kill(owner.pid, signal.SIGSTOP)
        started = time.monotonic()
        xdotool("key", "shift+F10")
        opened = wait_for(lambda: len(shown_windows()) == windows_before + 1, timeout=20)
        waited = time.monotonic() - started
        check(opened is not None and waited < 1.5, "the context menu opens at once while the "
              f"clipboard's owner is stopped ({waited:.1f} s)")
        xdotool("key", "Escape")
        wait_for(lambda: len(shown_windows()) == windows_before)
        os.kill(owner.pid, signal.SIGCONT)
        owner.terminate()
        owner.wait(timeout=10)
        xdotool("key", "--delay", "50", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
        check(wait_for(lambda: box_text(app) == "") is not None, "Backspace empties the box")

        check_drag_from_another_program(app, "12", "")
        xdotool("windowactivate", "--sync", window)

        # Full screen would leave the fixed design in a corner of an empty screen.
        designed = window_extents(app)[2:]
        subprocess.run(["wmctrl", "-r", "Tessilor", "-b", "add,fullscreen"], check=True)
        size = settled(lambda: window_extents(app)[2:], quiet=1.0)
        check(size == designed, f"full screen is refused ({size[0]}x{size[1]})")
        xdotool("windowactivate", "--sync", window)

        xdotool("type", "--delay", "50", "1500")
        check(wait_for(lambda: result_captions(app) == ["261", "303", "344"]) is not None,
              "typing 1500 shows 261, 303, 344")

        subprocess.run(["xclip", "-selection", "clipboard"], input="7", text=True, check=True)
        xdotool("key", "--delay", "50", "BackSpace", "BackSpace", "ctrl+v", "a", "minus")
        check(wait_for(lambda: box_text(app) == "-15") is not None,
              "Backspace deletes, Ctrl+V and a letter do nothing, minus toggles the sign")
        check(wait_for(lambda: result_captions(app) == ["8", "9", "11"]) is not None,
              "the results follow the rating -15")
        # A screen reader asks for the word at the caret at every move of it.
        check(text_questions_answered(rating_box(app)),
              "every text question about -15 is answered, at every offset and boundary")
        word = rating_box(app).queryText().getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_WORD_START)
        check(word[0] == "15", f"the word at the end of -15 is 15 ({word})")
        text = rating_box(app).queryText()
        runs = [tuple(text.getAttributeRun(offset, False)[1:]) for offset in range(4)]
        check(all(run == (0, 3) for run in runs),
              f"every offset of -15 lies in one attribute run over the whole text ({runs})")
        if OWN_QT:
            check_any_range_answered_at_once(text)

        xdotool("key", "--delay", "50", "minus", "BackSpace", "BackSpace")
        check(wait_for(lambda: result_captions(app) == ["0", "0", "0"]) is not None,
              "an emptied box shows 0 again")
        xdotool("key", "minus")
        box = wait_for(lambda: error_box(app))
        check(box is not None, "the minus key in the empty box opens an error box")
        if box is not None:
            caption, texts = box
            check(caption == "Tessilor", "the error box's caption is Tessilor")
            check("'-' is not a valid floating point value." in texts,
                  "the error box reads the conversion message with a full stop")
            marks = "\u200e\u200f\u2066\u2067\u2068\u2069"
            check(not any(mark in text for text in texts for mark in marks),
                  "the error box's text reaches speech without invisible marks")
        check(dismiss_error_box(app), "Enter dismisses the box")
        check(box_text(app) == "-", "the text stays '-'")
        check(result_captions(app) == ["0", "0", "0"], "the results keep their values")
        title = subprocess.run(["xdotool", "getwindowname", window], check=True,
                               capture_output=True, text=True).stdout.strip()
        check(title == "Tessilor", "Qt's own options on the command line are not read")

        check(close(program) == 0, "closing the window ends the program with exit code 0")
        check_right_to_left_desktop(environment, left_to_right_design)
    finally:
        if program.poll() is None:
            program.kill()


main()
sys.exit(1 if failures else 0)
