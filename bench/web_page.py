"""The web page's budgets, measured as a phone user meets them: Debian's headless chromium
emulating a mid-range Android phone (360 x 740 at device scale 3, touch, CPU slowed 4x), a
fresh profile for each first visit, the page served from loopback with its brotli copies
through an emulated network. Prints, as medians, when the window is shown (fonts and
pictures in place), when the first keystroke is answered (the calculator loaded), a repeat
visit with the network cut off (the service worker's copy), what a first visit downloads,
what a keystroke costs until the results can be painted, and how many keystrokes the
browser itself counts as taking 16 ms or more from input to paint.

usage: web_page.py FOLDER [ROUNDS]      (FOLDER: the page with its .br copies; 5 rounds)
       web_page.py --size FOLDER        (only what a first visit downloads, in bytes)"""

import os
import re
import statistics
import sys

# The browser driver and the waits, which the page's end-to-end test uses too.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts",
                                "helpers"))
from chromium import Browser, serve  # noqa: E402
from waiting import settled, wait_for  # noqa: E402

NETWORKS = {"loopback": None, "fast 4G (9 Mbit/s, 40 ms)": (9e6, 40),
            "slow 4G (1.6 Mbit/s, 150 ms)": (1.6e6, 150)}
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 13; Pixel 6a) AppleWebKit/537.36 (KHTML, like "
               "Gecko) Chrome/120.0 Mobile Safari/537.36")

# When the window is whole on the screen: its fonts loaded, its pictures decoded and the
# parchment under them, and a frame drawn after that.
SHOWN_PROBE = """
window.shownAt = new Promise((shown) => document.addEventListener('DOMContentLoaded', async () => {
  const parchment = new Image();
  parchment.src = 'parchment.webp';
  await Promise.all([document.fonts.ready, parchment.decode(),
                     ...[...document.images].map((image) => image.decode())]);
  requestAnimationFrame(() => setTimeout(() => shown(performance.now())));
}));
"""
READY = ("new Promise((ready) => { const look = () => { const mark = performance"
         ".getEntriesByName('tessilor-ready')[0]; if (mark) ready(mark.startTime);"
         " else setTimeout(look, 5); }; look(); })")
# A keystroke's own cost: the page's handling and the layout of what changed, to the point
# where the next frame can paint it.
KEYSTROKE = """(async () => {
  const box = document.getElementById('VrNumEdit1');
  const times = [];
  for (let round = 0; round < 20; ++round) {
    const key = round % 2 ? 'Backspace' : '5';
    const start = performance.now();
    box.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
    void document.body.offsetHeight;
    times.push(performance.now() - start);
    await new Promise((painted) => requestAnimationFrame(() => setTimeout(painted)));
  }
  return times;
})()"""
# The browser's own count of keystrokes whose input took 16 ms or more to its next paint.
SLOW_INPUTS = """window.slowInputs = 0;
new PerformanceObserver((list) => { window.slowInputs += list.getEntries()
  .filter((entry) => entry.name === 'keydown').length; })
  .observe({type: 'event', durationThreshold: 16});"""


def first_visit_files(folder):
    """What a first visit fetches: the service worker's list, which it keeps at once."""
    source = open(os.path.join(folder, "serviceworker.js"), encoding="utf-8").read()
    listed = re.search(r"const files = \[(.*?)\];", source, re.S).group(1)
    names = [name for name in re.findall(r"'([^']+)'", listed) if name != "./"]
    return names + ["serviceworker.js"]


def sent_bytes(folder):
    total = 0
    for name in first_visit_files(folder):
        path = os.path.join(folder, name)
        total += os.path.getsize(path + ".br" if os.path.exists(path + ".br") else path)
    return total


def phone(browser, network):
    browser.call("Network.enable")
    browser.call("Emulation.setDeviceMetricsOverride", width=360, height=740,
                 deviceScaleFactor=3, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True)
    browser.call("Emulation.setUserAgentOverride", userAgent=PHONE_AGENT)
    browser.call("Emulation.setCPUThrottlingRate", rate=4)
    if network:
        throughput, latency = network
        browser.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                     downloadThroughput=throughput / 8, uploadThroughput=throughput / 16)


def visit(browser, url):
    browser.call("Page.navigate", url=url)
    shown = wait_for(lambda: browser.evaluate("window.shownAt"), timeout=60)
    return shown, wait_for(lambda: browser.evaluate(READY), timeout=60)


def measure(url, network):
    browser = Browser()
    try:
        phone(browser, network)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=SHOWN_PROBE)
        shown, ready = visit(browser, url)
        # The service worker has kept the page's files once it is active.
        browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        repeat, _ = visit(browser, url)
        keystrokes = browser.evaluate(KEYSTROKE)
        browser.evaluate(SLOW_INPUTS)
        for round in range(20):
            if round % 2:
                browser.key("Backspace", code="Backspace", key_code=8)
            else:
                browser.key("5", text="5", key_code=53)
        # The browser reports each input's timing some frames after it was painted.
        slow = settled(lambda: browser.evaluate("window.slowInputs"), quiet=1.0)
    finally:
        browser.close()
    return shown, ready, repeat, keystrokes, slow


def main():
    if sys.argv[1] == "--size":
        print(sent_bytes(sys.argv[2]))
        return
    folder = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = serve(folder)
    url = f"http://127.0.0.1:{server.server_port}/"
    print(f"first visit downloads {sent_bytes(folder)} bytes with brotli "
          f"({len(first_visit_files(folder))} files)")
    print("network | window shown | first keystroke answered | repeat visit, offline"
          " | keystroke handled and laid out (4x) | keystrokes of 20 taking 16 ms or more to paint")
    for name, network in NETWORKS.items():
        runs = [measure(url, network) for _ in range(rounds)]
        shown = statistics.median(run[0] for run in runs) / 1000
        ready = statistics.median(run[1] for run in runs) / 1000
        repeat = statistics.median(run[2] for run in runs) / 1000
        keystroke = statistics.median(time for run in runs for time in run[3])
        slow = statistics.median(run[4] for run in runs)
        print(f"{name} | {shown:.2f} s | {ready:.2f} s | {repeat:.2f} s | {keystroke:.1f} ms"
              f" | {slow:g}")


if __name__ == "__main__":
    main()
