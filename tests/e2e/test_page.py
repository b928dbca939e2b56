"""Opens the web page in Debian's headless chromium, served from loopback with its brotli
copies, and uses it as players would: the key-script table that the desktop window's tests
play, typed with real key events and pasted through the clipboard; the accessibility tree as
a screen reader reads it; zooms, a phone's screen and a turn of it; a second visit with the
server stopped; the browser's check that the page can be installed; and downloads that fail.

usage: test_page.py FOLDER   (the page's folder, with index.html and the .br copies)"""

import json
import os
import shutil
import sys
import tempfile

# The drivers and waits that the tests and the benchmarks share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "helpers"))
from checks import check, failures  # noqa: E402
from chromium import Browser, serve  # noqa: E402
from waiting import wait_for  # noqa: E402

FOLDER = os.path.abspath(sys.argv[1])
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "keyscripts.json")
# Named keys of the key-script language: the key's name for the browser and its code.
KEYS = {"Backspace": ("Backspace", 8), "Delete": ("Delete", 46), "Left": ("ArrowLeft", 37),
        "Right": ("ArrowRight", 39), "Home": ("Home", 36), "End": ("End", 35),
        "Enter": ("Enter", 13), "Esc": ("Escape", 27), "Insert": ("Insert", 45)}
ALT, CONTROL, SHIFT = 1, 2, 8
RESULTS = "[...document.querySelectorAll('.result .value')].map(e => e.textContent).join(' ')"


class Player:
    """Plays key scripts into the page's rating box, answering each error box as it opens."""

    def __init__(self, browser, url):
        self.browser = browser
        self.url = url
        self.errors = []

    def load(self):
        self.browser.open(self.url)
        return wait_for(lambda: self.browser.evaluate(
            "performance.getEntriesByName('tessilor-ready').length > 0"
            " && document.activeElement.id === 'VrNumEdit1'"), timeout=20)

    def key(self, name, modifiers=0):
        key, code = KEYS[name]
        text = "\r" if name == "Enter" else ""
        self.browser.key(key, code=key, text=text, modifiers=modifiers, key_code=code)

    def paste(self, text):
        self.browser.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})")
        self.key("Insert", SHIFT)

    def step(self, step):
        if len(step) == 1:
            self.browser.key(step, text=step, key_code=ord(step.upper()))
        elif step in KEYS:
            self.key(step)
        elif step.startswith("Ctrl+"):
            letter = step[5:]
            self.browser.key(letter.lower(), code="Key" + letter, modifiers=CONTROL,
                             key_code=ord(letter))
        elif step == "SelectAll":
            self.key("Home")
            self.key("End", SHIFT)
        elif step.startswith("Paste:"):
            self.paste(step[6:])
        else:
            raise ValueError("unknown script step " + step)
        self.answer_error_box()

    def answer_error_box(self):
        if self.browser.evaluate("document.getElementById('errorbox').open"):
            self.errors.append(self.browser.evaluate(
                "document.getElementById('errortext').textContent"))
            self.key("Enter")
            wait_for(lambda: not self.browser.evaluate("document.getElementById('errorbox').open"))

    def play(self, script):
        self.errors = []
        for step in script:
            self.step(step)

    def text(self):
        return self.browser.evaluate("document.getElementById('VrNumEdit1').value")


def ax_nodes(browser):
    return [node for node in browser.call("Accessibility.getFullAXTree")["nodes"]
            if not node.get("ignored")]


def ax_value(node, field):
    return (node.get(field) or {}).get("value")


def check_key_scripts(player):
    for row in json.load(open(TABLE, encoding="utf-8"))["rows"]:
        player.load()
        player.play(row["script"])
        shown = (player.text(), player.browser.evaluate(RESULTS), player.errors)
        expected = (row["text"], row["results"], row["errors"])
        check(shown == expected, f"{row['name']}" + ("" if shown == expected
                                                     else f": {shown}, not {expected}"))


def check_accessibility(player):
    browser = player.browser
    player.load()
    browser.evaluate("window.announced = 0; new MutationObserver(() => ++window.announced)"
                     ".observe(document.getElementById('announcement'), {childList: true,"
                     " characterData: true, subtree: true}); true")
    player.play(["2", "2", "0", "0"])
    nodes = ax_nodes(browser)
    boxes = [node for node in nodes if ax_value(node, "role") == "textbox"]
    check(len(boxes) == 1 and ax_value(boxes[0], "name") == "Введите Ваш рейтинг"
          and ax_value(boxes[0], "value") == "2200",
          "a screen reader finds one textbox named by the prompt, its value 2200")
    texts = [ax_value(node, "name") for node in nodes if ax_value(node, "role") == "StaticText"]
    read = " ".join(text for text in texts if text)
    check("2 v 2: 965" in read.replace(":  ", ": ") and "3 v 3: 1117" in read.replace(":  ", ": ")
          and "5 v 5: 1270" in read.replace(":  ", ": "),
          f"each result is read with its team ({read[:160]})")
    live = wait_for(lambda: browser.evaluate(
        "(() => { const s = document.getElementById('announcement');"
        " return s.textContent && [s.getAttribute('role'), s.getAttribute('aria-live'),"
        " s.textContent, window.announced]; })()"))
    check(live == ["status", "polite", "2 v 2: 965, 3 v 3: 1117, 5 v 5: 1270", 1],
          f"the polite live region announces the results once, when the typing of 2200 pauses"
          f" ({live})")
    statuses = [node for node in nodes if ax_value(node, "role") == "status"]
    check(len(statuses) == 1, "the live region is in the accessibility tree")

    player.load()
    player.browser.key("-", text="-", key_code=189)
    wait_for(lambda: browser.evaluate("document.getElementById('errorbox').open"))
    dialogs = [node for node in ax_nodes(browser) if ax_value(node, "role") == "alertdialog"]
    check(len(dialogs) == 1 and ax_value(dialogs[0], "name") == "Tessilor"
          and ax_value(dialogs[0], "description") == "'-' is not a valid floating point value.",
          "a lone minus opens an alertdialog named Tessilor that reads the message")
    check(browser.evaluate("document.activeElement.id") == "errorok", "OK has the focus")
    player.key("Esc")
    check(wait_for(lambda: not browser.evaluate("document.getElementById('errorbox').open")
                   and browser.evaluate("document.activeElement.id") == "VrNumEdit1") is not None,
          "Esc closes the error box and the focus is back in the box")


def check_long_results_fit(player):
    """Results of any length are drawn whole in their boxes, as on the desktop."""
    player.load()
    player.play(["Paste:1e17", "Home", "-"])
    fits = player.browser.evaluate(
        "[...document.querySelectorAll('.result')].map((r) => {"
        " const v = r.querySelector('.value').getBoundingClientRect(),"
        " b = r.getBoundingClientRect(); return v.left >= b.left - 0.5 && v.right <= b.right + 0.5; })")
    check(player.browser.evaluate(RESULTS) == "-1.672E16 -1.936E16 -2.2E16" and all(fits),
          f"the longest results fit their boxes ({player.browser.evaluate(RESULTS)}, {fits})")


def check_focus(player):
    """Tab may leave the window for the footer's links; a click in the window brings the
    focus back to the box."""
    browser = player.browser
    player.load()
    browser.key("Tab", code="Tab", key_code=9)
    check(browser.evaluate("document.activeElement.tagName") == "A",
          "Tab leaves the box for the footer's first link")
    logo = browser.evaluate("(() => { const r = document.getElementById('Image2')"
                            ".getBoundingClientRect(); return [r.x + r.width / 2,"
                            " r.y + r.height / 2]; })()")
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=logo[0], y=logo[1],
                     button="left", clickCount=1)
    check(wait_for(lambda: browser.evaluate("document.activeElement.id") == "VrNumEdit1")
          is not None, "a click on the logo gives the box the focus again")


def window_placement(browser, scale):
    """Whether the box and the results are whole beside each other in the viewport's width,
    uncovered once scrolled to, with no sideways scrolling; and the window's width on screen
    in device pixels."""
    return browser.evaluate("""(() => {
        const whole = (element) => {
          element.scrollIntoView({block: 'center'});
          const r = element.getBoundingClientRect();
          const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return r.left >= 0 && r.right <= innerWidth + 0.5 && r.top >= 0
            && r.bottom <= innerHeight + 0.5 && r.width > 0 && element.contains(hit);
        };
        const placed = ['VrNumEdit1', 'RxLabel6', 'RxLabel7', 'RxLabel8']
          .map((id) => document.getElementById(id)).every(whole)
          && document.documentElement.scrollWidth <= innerWidth;
        scrollTo(0, 0);
        return [placed, document.getElementById('Form1').getBoundingClientRect().width * %s];
      })()""" % scale)


def emulate(browser, width, height, scale, mobile):
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=mobile)
    # The new size has reached the page and a frame has been laid out for it.
    wait_for(lambda: browser.evaluate(f"innerWidth === {width} && innerHeight === {height}"))
    browser.evaluate("new Promise((laidOut) => requestAnimationFrame(() => laidOut(true)))")


def check_screens(player):
    """Every result and the box can be seen whole without scrolling sideways, at several
    zooms of a 1280 x 800 window, on a phone and turned, without a reload; zoomed in, the
    window grows with the zoom."""
    browser = player.browser
    player.load()
    player.play(["2", "2", "0", "0"])
    screens = (("zoom 67 %", 1910, 1194, 0.67, False, 0.67), ("zoom 100 %", 1280, 800, 1, False, 1),
               ("zoom 200 %", 640, 400, 2, False, 1.9), ("zoom 300 %", 426, 266, 3, False, 2.5),
               ("zoom 400 %", 320, 200, 4, False, 3), ("a 360 px phone", 360, 740, 3, True, 0),
               ("the phone turned", 740, 360, 3, True, 0), ("a 320 px phone", 320, 568, 2, True, 0))
    for name, width, height, scale, mobile, growth in screens:
        emulate(browser, width, height, scale, mobile)
        placed, shown = window_placement(browser, scale)
        check(placed and shown >= growth * 380 - 1,
              f"{name}: the box and the results are whole and uncovered, with no sideways"
              f" scrolling; the window {shown / 380:.2f}x its size at 100 %")
    shot = os.environ.get("TESSILOR_PAGE_SCREENSHOT")
    if shot:
        browser.screenshot(shot)
    browser.call("Emulation.clearDeviceMetricsOverride")


def check_font_settings(url):
    """The window follows the browser's default font size, and a minimum font size clips no
    text of the window."""
    for name, preferences, growth in (
            ("a default font size of 32", {"default_font_size": 32}, 1.9),
            ("a minimum font size of 24", {"minimum_font_size": 24}, 1)):
        browser = Browser(width=1280, height=800, preferences={"webkit": {"webprefs": preferences}})
        try:
            player = Player(browser, url)
            player.load()
            player.play(["2", "2", "0", "0"])
            placed, shown = window_placement(browser, 1)
            clipped = browser.evaluate("""(() => {
                const form = document.getElementById('Form1').getBoundingClientRect();
                return [...document.querySelectorAll('#Form1 p, #Form1 label, .result .value')]
                  .filter((e) => { const r = e.getBoundingClientRect();
                    return r.width > 1 && (r.left < form.left - 0.5 || r.right > form.right + 0.5
                      || r.bottom > form.bottom + 0.5 || e.scrollWidth > e.clientWidth + 1); })
                  .map((e) => e.id || e.textContent);
              })()""")
            check(placed and shown >= growth * 380 - 1 and clipped == [],
                  f"{name}: the window is {shown / 380:.2f}x, whole, and no text is clipped"
                  f" ({clipped})")
        finally:
            browser.close()


def check_installable_and_offline(player, server):
    browser = player.browser
    player.load()
    errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"chromium finds the page installable ({errors})")
    check(wait_for(lambda: browser.evaluate(
        "navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller"
        " || new Promise((done) => setTimeout(() => done(false), 100)))")) is not None,
        "the service worker keeps the page")
    server.shutdown()
    loaded = player.load()
    player.play(["2", "2", "0", "0"])
    check(loaded and browser.evaluate(RESULTS) == "965 1117 1270",
          "a second visit with the server stopped works: 2200 shows 965, 1117, 1270")


def check_browser_keys(player):
    """The browser's own shortcuts are left to it, and never reach the box's handlers; the
    editing shortcuts that the desktop box refuses do nothing here too."""
    browser = player.browser
    player.load()
    player.play(["Paste:abc"])
    player.errors = []
    browser.evaluate("window.addEventListener('keydown',"
                     " (e) => { window.kept = !e.defaultPrevented; }); true")
    for letter, code in (("l", "KeyL"), ("t", "KeyT")):
        browser.key(letter, code=code, modifiers=CONTROL, key_code=ord(letter.upper()))
        check(browser.evaluate("window.kept") is True
              and not browser.evaluate("document.getElementById('errorbox').open"),
              f"Ctrl+{letter.upper()} is left to the browser and opens no error box")
    browser.key("d", code="KeyD", modifiers=ALT, key_code=ord("D"))
    check(browser.evaluate("window.kept") is True and player.text() == "abc",
          "Alt+D is left to the browser")
    browser.key("v", code="KeyV", modifiers=CONTROL, key_code=ord("V"))
    check(browser.evaluate("window.kept") is False, "Ctrl+V stays the box's, which refuses it")
    player.answer_error_box()


def check_undo_from_the_menu(player):
    """The browser's Undo and Redo, as its menus give them, run the box's history."""
    browser = player.browser
    player.load()
    player.play(["1", "2"])
    offered = browser.evaluate("document.queryCommandEnabled('undo')")
    browser.key("F13", code="F13", key_code=124, commands=["undo"])
    undone = (player.text(), browser.evaluate(RESULTS))
    browser.key("F13", code="F13", key_code=124, commands=["redo"])
    redone = (player.text(), browser.evaluate(RESULTS))
    check(offered and undone == ("1", "11 13 14") and redone == ("12", "13 15 17"),
          f"after 12 the browser offers Undo, which gives 1, and Redo gives 12 again"
          f" ({offered}, {undone}, {redone})")


# Where each text of the window is drawn: its text, whether it is a number, and its edges.
TEXT_PLACES = """[...(function* () {
    const walker = document.createTreeWalker(document.getElementById('Form1'),
                                             NodeFilter.SHOW_TEXT);
    for (let node; (node = walker.nextNode());) yield node;
})()].map((node) => {
    const range = document.createRange();
    range.selectNodeContents(node);
    const box = range.getBoundingClientRect();
    const text = node.textContent.trim();
    return [text, /^-?[0-9]+$/.test(text), box.left, box.top, box.right, box.bottom];
}).filter((place) => place[0] && place[4] > place[2])"""
# Where each part of the window is: a text's width may differ from font to font.
BOXES = """[...document.querySelectorAll('#Form1 > *')].map((element) => {
    const box = element.getBoundingClientRect();
    return [element.id || element.className, box.left, box.top];
})"""


def place(text_place):
    """What must not move of a text: its top and bottom, and a number's centre and width.
    The page's font, as Arial, draws two ones closer together, which the others do not:
    a number with a pair of them is centred where it was, a little wider."""
    text, number, left, top, right, bottom = text_place
    if not number:
        return top, bottom
    return top, bottom, (left + right) / 2, 0 if "11" in text else right - left


def check_font_swap(url):
    """Drawn first in each font the device may have instead, the window keeps every box where
    it is when its own fonts arrive, every text on its baseline and every number in place."""
    covered = []
    for fallback in ("Arial fallback", "Roboto fallback", "DejaVu Sans fallback"):
        browser = Browser()
        player = Player(browser, url)
        try:
            browser.call("Fetch.enable", patterns=[{"urlPattern": "*.woff2"}])
            player.load()
            browser.evaluate(f"""document.head.insertAdjacentHTML('beforeend',
                '<style>:root {{ --sans: "Liberation Sans", "{fallback}"; }}</style>')""")
            available = browser.evaluate(f"""Promise.all(['400', '700'].map((weight) =>
                document.fonts.load(`${{weight}} 16px "{fallback}"`)))
                .then((faces) => faces.every((found) => found.length > 0), () => false)""")
            if not available:
                continue
            covered.append(fallback)
            player.play(["2", "2", "0", "0"])
            before = (browser.evaluate(TEXT_PLACES), browser.evaluate(BOXES))
            for event in [e for e in browser.events if e["method"] == "Fetch.requestPaused"]:
                browser.call("Fetch.continueRequest", requestId=event["params"]["requestId"])
            arrived = wait_for(lambda: browser.evaluate(
                "document.fonts.check('400 16px \"Liberation Sans\"')"
                " && document.fonts.check('700 16px \"Liberation Sans\"')"
                " && document.fonts.status === 'loaded'"), timeout=20)
            browser.evaluate("new Promise((done) => requestAnimationFrame(() => done()))")
            after = (browser.evaluate(TEXT_PLACES), browser.evaluate(BOXES))
            moved = [(old, new) for old, new in zip(before[0], after[0])
                     if any(abs(o - n) > 0.6 for o, n in zip(place(old), place(new)))]
            shifted = [(old, new) for old, new in zip(before[1], after[1]) if old != new]
            check(arrived is not None and len(before[0]) == len(after[0]) and not moved
                  and not shifted,
                  f"from {fallback} to the page's fonts no box moves, no text leaves its "
                  f"baseline and no number moves ({moved[:2]}, {shifted[:2]})")
        finally:
            browser.close()
    check(len(covered) == 3, f"the swap is checked from every fallback font ({covered})")


def check_keys_before_ready(url):
    """What is typed while the calculator's file is still on its way is kept and applied in
    order once it has come, and the window says that it is getting ready."""
    browser = Browser()
    player = Player(browser, url)
    try:
        browser.call("Fetch.enable", patterns=[{"urlPattern": "*core.wasm*"}])
        browser.call("Page.navigate", url=url)
        wait_for(lambda: browser.evaluate(
            "performance.getEntriesByName('tessilor-keys').length > 0"
            " && document.activeElement.id === 'VrNumEdit1'"), timeout=20)
        for digit in "2200":
            browser.key(digit, text=digit, key_code=ord(digit))
        waiting = wait_for(lambda: browser.evaluate(
            "!document.getElementById('preparing').hidden"), timeout=5)
        check(waiting is not None and player.text() == "",
              "while the calculator's file is on its way, the window says it is getting ready")
        for event in [e for e in browser.events if e["method"] == "Fetch.requestPaused"]:
            browser.call("Fetch.continueRequest", requestId=event["params"]["requestId"])
        shown = wait_for(lambda: browser.evaluate(
            f"document.getElementById('preparing').hidden && {RESULTS}") == "965 1117 1270",
            timeout=20)
        check(shown is not None and player.text() == "2200",
              f"2200 typed before the calculator was ready shows 965, 1117, 1270"
              f" ({player.text()})")
    finally:
        browser.close()


def check_without_pictures(player):
    """With no pictures at all, every label and number still reads."""
    browser = player.browser
    browser.call("Network.enable")
    browser.call("Network.setBlockedURLs", urls=["*.webp", "*.png"])
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    browser.call("Network.setBypassServiceWorker", bypass=True)
    try:
        player.load()
        player.play(["2", "2", "0", "0"])
        shown = browser.evaluate("""[...document.querySelectorAll('#Form1 p, #Form1 label')]
            .filter((e) => e.getBoundingClientRect().width > 0
                    && getComputedStyle(e).visibility === 'visible')
            .map((e) => e.textContent.trim())""")
        names = [text for text in shown if text in ("2 v 2 :", "3 v 3 :", "5 v 5 :")]
        check(len(names) == 3 and "Введите Ваш рейтинг :" in shown
              and browser.evaluate(RESULTS) == "965 1117 1270",
              f"with pictures blocked the team names, the prompt and the results show ({shown})")
    finally:
        browser.call("Network.setBlockedURLs", urls=[])
        browser.call("Network.setCacheDisabled", cacheDisabled=False)
        browser.call("Network.setBypassServiceWorker", bypass=False)


def check_page_outline(player):
    """One heading, and a manifest with its own id and a maskable icon."""
    browser = player.browser
    player.load()
    manifest = browser.evaluate("fetch('manifest.webmanifest').then((r) => r.json())")
    check(browser.evaluate("document.querySelectorAll('h1').length") == 1
          and manifest.get("id") == "./"
          and any(icon.get("purpose") == "maskable" for icon in manifest["icons"]),
          "the page has one h1, and its manifest an id and a maskable icon")


def check_without_javascript(url):
    """With JavaScript turned off, the page says that Tessilor needs it."""
    browser = Browser()
    try:
        browser.call("Emulation.setScriptExecutionDisabled", value=True)
        browser.open(url)
        said = browser.evaluate("!!document.getElementById('noscript')"
                                " && document.getElementById('noscript')"
                                ".getBoundingClientRect().height > 0")
        check(said is True, "with JavaScript turned off the page says that it needs it")
    finally:
        browser.close()


def check_incomplete_offline_copy():
    """A file of the offline copy missing on the server leaves the page working, says that it
    is not kept offline, and leaves the copy to the next visit."""
    folder = tempfile.mkdtemp(prefix="tessilor-page-")
    try:
        shutil.copytree(FOLDER, folder, dirs_exist_ok=True)
        os.remove(os.path.join(folder, "NOTICES.txt"))
        os.remove(os.path.join(folder, "NOTICES.txt.br"))
        server = serve(folder)
        browser = Browser()
        try:
            player = Player(browser, f"http://127.0.0.1:{server.server_port}/")
            player.load()
            said = wait_for(lambda: browser.evaluate(
                "!document.getElementById('notoffline').hidden"), timeout=20)
            player.play(["2", "2", "0", "0"])
            check(said is not None and browser.evaluate(RESULTS) == "965 1117 1270",
                  "with a file of the offline copy missing the page works and says it is not"
                  " kept offline")
        finally:
            browser.close()
            server.shutdown()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_failed_downloads():
    """A download that fails is told in one sentence, and nothing is left half shown."""
    for name, file, damage, said, flags in (
            ("a damaged program file", "core.wasm", lambda path: open(path, "r+b").truncate(1000),
             "повреждённым", ()),
            ("a missing program file", "core.wasm", os.remove, "нет его файла", ()),
            ("a browser without WebAssembly", None, None, "выключен WebAssembly",
             ("--js-flags=--jitless",))):
        folder = tempfile.mkdtemp(prefix="tessilor-page-")
        try:
            shutil.copytree(FOLDER, folder, dirs_exist_ok=True)
            if file:
                for copy in (file + ".br", file + ".gz"):
                    if os.path.exists(os.path.join(folder, copy)):
                        os.remove(os.path.join(folder, copy))
                damage(os.path.join(folder, file))
            server = serve(folder)
            browser = Browser(arguments=flags)
            try:
                browser.open(f"http://127.0.0.1:{server.server_port}/")
                sentence = wait_for(lambda: browser.evaluate(
                    "(() => { const l = document.getElementById('loading');"
                    " return l.hidden ? '' : l.textContent; })()"))
                check(sentence is not None and said in sentence and sentence.count(".") == 1
                      and sentence.endswith("."),
                      f"{name} is told in one Russian sentence ({sentence})")
                check(browser.evaluate("document.getElementById('VrNumEdit1').readOnly"),
                      f"with {name} the box takes no keys")
            finally:
                browser.close()
                server.shutdown()
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    server = serve(FOLDER)
    url = f"http://127.0.0.1:{server.server_port}/"
    browser = Browser()
    try:
        browser.call("Browser.grantPermissions",
                     permissions=["clipboardReadWrite", "clipboardSanitizedWrite"],
                     origin=url.rstrip("/"))
        player = Player(browser, url)
        check(player.load() is not None, "the page loads and the box has the focus")
        check_key_scripts(player)
        check_accessibility(player)
        check_focus(player)
        check_long_results_fit(player)
        check_screens(player)
        check_browser_keys(player)
        check_undo_from_the_menu(player)
        check_without_pictures(player)
        check_page_outline(player)
        check_font_settings(url)
        check_font_swap(url)
        check_keys_before_ready(url)
        check_without_javascript(url)
        check_installable_and_offline(player, server)
        thrown = [event for event in browser.events if event["method"] == "Runtime.exceptionThrown"]
        check(not thrown, f"the page throws nothing ({thrown[:1]})")
    finally:
        browser.close()
    check_failed_downloads()
    check_incomplete_offline_copy()
    if failures:
        print(f"{len(failures)} checks failed", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
