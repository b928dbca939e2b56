"""Opens the browser build's page in Debian's headless chromium, served from loopback, and
drives it over the DevTools protocol as a user would: types with keys, reads the results off
the canvas by OCR, and answers the error box.

usage: test_browser.py FOLDER   (the folder that holds index.html)"""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket
from checks import check, failures, wait_for

# Where the window draws each result's box, in its own coordinates.
RESULT_LEFT, RESULT_ROWS, RESULT_SIZE = 245, (203, 258, 314), (92, 47)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless chromium with one page, driven over the DevTools protocol."""

    def __init__(self, profile):
        # Software WebGL, as on a machine without a GPU; as root chromium needs no sandbox.
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--remote-debugging-port=0",
             "--user-data-dir=" + profile, "--window-size=800,600", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.socket = self.connect(os.path.join(profile, "DevToolsActivePort"))
        except BaseException:
            self.process.kill()
            self.process.wait()
            raise
        self.next_id = 0
        self.errors = []
        self.call("Runtime.enable")
        # The page keeps the focus, as the browser's window has it in front of a player.
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)

    @staticmethod
    def connect(port_file):
        if not wait_for(lambda: os.path.exists(port_file) and open(port_file).read().count("\n"),
                        timeout=30):
            raise RuntimeError("chromium did not start")
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = next(target for target in targets if target["type"] == "page")
        # Without an Origin header: chromium refuses DevTools connections from any origin it
        # was not told to allow.
        return websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                           suppress_origin=True)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.exceptionThrown":
                self.errors.append(message["params"]["exceptionDetails"]["text"])
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                         awaitPromise=True)["result"].get("value")

    def close(self):
        self.socket.close()
        self.process.terminate()
        self.process.wait()


class Page:
    def __init__(self, browser, url):
        self.browser = browser
        browser.call("Page.navigate", url=url)

    def canvas(self):
        """The canvas's place on the page once it shows, in CSS pixels."""
        return self.browser.evaluate(
            "(() => { const c = document.getElementById('screen');"
            " if (!c || getComputedStyle(c).display === 'none') return null;"
            " const r = c.getBoundingClientRect();"
            " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")

    def screenshot(self, path):
        """The canvas alone, in device pixels."""
        area = self.canvas()
        clip = dict(area, scale=1)
        data = self.browser.call("Page.captureScreenshot", format="png", clip=clip)["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def key(self, name, text="", modifiers=0):
        codes = {"Enter": 13, "Backspace": 8, "-": 189, "F10": 121}
        code = codes.get(name, ord(name.upper()) if len(name) == 1 else 0)
        down = dict(type="keyDown", key=name, code=name if len(name) > 1 else "",
                    windowsVirtualKeyCode=code, modifiers=modifiers)
        if text:
            down.update(text=text, unmodifiedText=text)
        self.browser.call("Input.dispatchKeyEvent", **down)
        self.browser.call("Input.dispatchKeyEvent", type="keyUp", key=name,
                          windowsVirtualKeyCode=code, modifiers=modifiers)

    def type(self, text):
        for character in text:
            self.key(character, character)
            time.sleep(0.05)
        time.sleep(0.5)

    def clear(self):
        # One key at a time: a phone's keys reach the program one input event each.
        for _ in range(6):
            self.key("Backspace")
            time.sleep(0.1)
        time.sleep(0.3)


def ocr(path, box, characters, work, layout="7"):
    """The text in one box of a screenshot, dark on light: one line, or with layout "6" a
    block of lines, read as one."""
    crop = os.path.join(work, "crop.png")
    width, height, left, top = box
    subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                    "-channel", "R", "-separate", "-threshold", "50%",
                    "-bordercolor", "white", "-border", "10", crop], check=True)
    arguments = ["tesseract", crop, "stdout", "--psm", layout]
    if characters:
        arguments += ["-c", "tessedit_char_whitelist=" + characters]
    return " ".join(subprocess.run(arguments, capture_output=True, text=True).stdout.split())


def window_shot(page, work):
    """A screenshot of the canvas, and its pixels per pixel of the window: the device's
    scale, times a phone's zoom."""
    shot = os.path.join(work, "screen.png")
    page.screenshot(shot)
    shown = subprocess.run(["identify", "-format", "%w", shot], capture_output=True, text=True)
    return shot, int(shown.stdout) / 380


def results(page, work):
    """The three results as the canvas shows them; the red channel keeps the blue digits and
    drops the red shadow and the parchment."""
    shot, scale = window_shot(page, work)
    width, height = RESULT_SIZE
    return " ".join(
        ocr(shot, tuple(round(v * scale) for v in (width, height, RESULT_LEFT, row)),
            "0123456789-", work)
        for row in RESULT_ROWS)


def error_box_text(page, work):
    """The message of the error box, which opens over the middle of the window; on a screen
    the window's size it takes two lines."""
    shot, scale = window_shot(page, work)
    box = tuple(round(v * scale) for v in (150, 36, 150, 156))
    return ocr(shot, box, "", work, layout="6")


def main(folder):
    work = tempfile.mkdtemp()
    server = serve(folder)
    browser = Browser(os.path.join(work, "profile"))
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        started = time.monotonic()
        page = Page(browser, url)
        area = wait_for(page.canvas, timeout=60)
        check(area and (area["width"], area["height"]) == (380, 383),
              "the page shows the window's canvas at the window's size")
        if not area:
            return
        check(wait_for(lambda: results(page, work) == "0 0 0", timeout=30),
              "the window is drawn with the results at 0")
        print(f"     first frame {time.monotonic() - started:.1f} s after the page was asked for")

        page.type("2200")
        check(results(page, work) == "965 1117 1270", "typing 2200 shows 965, 1117 and 1270")
        page.clear()
        page.type("1500")
        check(results(page, work) == "261 303 344", "after Backspace, 1500 shows 261, 303, 344")

        page.clear()
        page.type("1234")
        four_digits = results(page, work)
        page.type("5")
        check(four_digits != "0 0 0" and results(page, work) == four_digits,
              "a fifth digit is refused")

        page.clear()
        page.type("-")
        message = error_box_text(page, work)
        check("valid floating" in message and "point value" in message,
              f"a lone minus opens the error box ({message!r})")
        page.key("Enter", "\r")
        time.sleep(0.5)
        # The box is closed and the keyboard is the window's again: the minus key takes the
        # sign away, and the digits count.
        page.type("-")
        page.type("2200")
        check(results(page, work) == "965 1117 1270",
              "Enter closes the box and the keyboard comes back to the rating box")

        # The system clipboard, pasted through the box's context menu (Shift+F10, then the
        # menu's P): the browser asks for the permission a player would grant, and the first
        # line is taken.
        browser.call("Browser.grantPermissions", origin=url.rsplit("/", 1)[0],
                     permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page.clear()
        browser.evaluate("navigator.clipboard.writeText('1500\\nsecond line').then(() => 1)")
        page.key("F10", modifiers=8)
        time.sleep(0.5)
        page.type("p")
        check(results(page, work) == "261 303 344",
              "Paste in the context menu takes 1500 from the system clipboard")

        browser.call("Emulation.setDeviceMetricsOverride", width=800, height=600,
                     deviceScaleFactor=2, mobile=False)
        page = Page(browser, url)
        wait_for(page.canvas, timeout=60)
        wait_for(lambda: results(page, work) == "0 0 0", timeout=30)
        page.type("2200")
        check(results(page, work) == "965 1117 1270",
              "at device scale 2, typing 2200 shows 965, 1117 and 1270")
        check(not browser.errors, f"no script error on the page {browser.errors}")
        browser.close()
        browser = Browser(os.path.join(work, "phone"))
        on_a_phone(browser, url, work)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


ANDROID = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko)"
           " Chrome/156.0.0.0 Mobile Safari/537.36")


def on_a_phone(browser, url, work):
    """An Android phone 360 CSS pixels wide, emulated: touch, and what its on-screen
    keyboard types, which arrives as text inserted into the focused field."""
    browser.call("Emulation.setUserAgentOverride", userAgent=ANDROID, platform="Linux armv8l")
    browser.call("Emulation.setDeviceMetricsOverride", width=360, height=740,
                 deviceScaleFactor=3, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page = Page(browser, url)
    wait_for(page.canvas, timeout=60)
    wait_for(lambda: results(page, work) == "0 0 0", timeout=30)
    layout = browser.evaluate(
        "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
        " return {left: r.left, right: r.right, top: r.top, scale: visualViewport.scale,"
        " scrolls: document.documentElement.scrollWidth > innerWidth}; })()")
    scale = layout["scale"]
    check(layout["left"] >= 0 and layout["right"] * scale <= 360 and not layout["scrolls"],
          f"on a phone 360 px wide the whole window shows, without sideways scrolling {layout}")

    def tap(x, y):
        # Touches are given in the page's own CSS pixels, before the browser's zoom.
        point = [{"x": layout["left"] + x, "y": layout["top"] + y}]
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.5)

    def keyboard(text):
        browser.call("Input.insertText", text=text)
        time.sleep(0.5)

    tap(291, 170)
    field = browser.evaluate("(() => { const e = document.activeElement;"
                             " return e.tagName + ' ' + (e.inputMode || ''); })()")
    check(field == "INPUT numeric", f"a tap on the box asks for the numeric keyboard ({field})")
    keyboard("2200")
    check(results(page, work) == "965 1117 1270",
          "the on-screen keyboard's 2200 shows 965, 1117 and 1270")
    keyboard("5")
    check(results(page, work) == "965 1117 1270", "a fifth digit from it is refused")
    # A label, the logo, a result and the parchment's corner take no input.
    for x, y in ((60, 300), (190, 60), (300, 230), (20, 370)):
        tap(x, y)
    check(results(page, work) == "965 1117 1270", "taps elsewhere in the window change nothing")
    page.clear()
    keyboard("-")
    message = error_box_text(page, work)
    check("valid floating" in message and "point value" in message,
          f"its minus on an empty box opens the error box ({message!r})")
    tap(234, 210)
    keyboard("-")
    keyboard("1500")
    check(results(page, work) == "261 303 344",
          "a tap on OK closes the box, and the keyboard types into the box again")

    # A long press opens the box's menu, as a right click does; its Paste takes the
    # clipboard's 2200 in place of the selected 1500.
    browser.call("Browser.grantPermissions", origin=url.rsplit("/", 1)[0],
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    browser.evaluate("navigator.clipboard.writeText('2200').then(() => 1)")
    page.clear()
    point = [{"x": layout["left"] + 291, "y": layout["top"] + 170}]
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    time.sleep(1.5)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.5)
    keyboard("p")
    check(results(page, work) == "965 1117 1270",
          "a long press opens the menu, and its Paste takes 2200 from the clipboard")


if __name__ == "__main__":
    main(sys.argv[1])
    sys.exit(1 if failures else 0)
