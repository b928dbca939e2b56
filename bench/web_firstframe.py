"""The browser build's first frame and download: opens the page from loopback in a fresh
headless chromium again and again, and prints when the first WebGL draw of the window came,
counted from the page's navigation, beside what a visit downloads raw and with brotli.

usage: web_firstframe.py FOLDER [ROUNDS]   (FOLDER holds the page and its .br copies)"""

import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from checks import wait_for  # noqa: E402
from test_browser import Browser, serve  # noqa: E402

FOLDER = sys.argv[1]
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 15

# The first draw call on any WebGL context marks the first frame Qt composes.
FIRST_DRAW_PROBE = """
for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
  for (const name of ['drawArrays', 'drawElements']) {
    const plain = type.prototype[name];
    type.prototype[name] = function (...args) {
      if (window.firstDrawAt === undefined)
        window.firstDrawAt = performance.now();
      return plain.apply(this, args);
    };
  }
}
"""


def page_sizes():
    """What a visit downloads, raw and as a server that sends the .br copies would send it:
    the page, the loader, the program and the emblem; the licences only when opened."""
    raw = sent = 0
    for name in os.listdir(FOLDER):
        path = os.path.join(FOLDER, name)
        if name.endswith((".html", ".js", ".wasm")):
            raw += os.path.getsize(path)
            sent += os.path.getsize(path + ".br")
        elif name.endswith(".png"):
            raw += os.path.getsize(path)
            sent += os.path.getsize(path)
    return raw, sent


def first_frame(url):
    """One visit in a fresh browser with an empty profile: nothing compiled or cached."""
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        browser = Browser(profile)
        try:
            browser.call("Page.enable")
            browser.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW_PROBE)
            browser.call("Page.navigate", url=url)
            first = wait_for(lambda: browser.evaluate("window.firstDrawAt"), timeout=60)
        finally:
            browser.close()
    if first is None:
        sys.exit("no frame was drawn")
    return first / 1000


def main():
    server = serve(FOLDER)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    times = [first_frame(url) for _ in range(ROUNDS)]
    server.shutdown()
    raw, sent = page_sizes()
    print(f"first frame from loopback, {ROUNDS} visits in a fresh browser each:"
          f" median {statistics.median(times):.2f} s, fastest {min(times):.2f} s,"
          f" slowest {max(times):.2f} s")
    print(f"a visit downloads {raw / 1e6:.2f} MB, {sent / 1e6:.2f} MB with brotli")


main()
