"""The web page's budgets, measured as a phone user meets them, beside a plain page of the same
job in the same run: Debian's headless chromium emulating a mid-range Android phone (360 x 740
at device scale 3, touch, CPU slowed 4x), a fresh profile for each first visit, both pages
served by Debian's nginx from the README's lines, with their brotli copies, through an
emulated network, the two visited in turn. Prints, as medians, when the box and the results
are first painted, when the box takes keys, when the first keystroke is answered, what a
first visit sends over the wire (the offline copy included), and the time from a key's input
to the next paint.

usage: web_page.py FOLDER [ROUNDS]      (FOLDER: the page with its .br copies; 5 rounds)
       web_page.py --size FOLDER        (only what a first visit downloads, in bytes)"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

# The browser driver, the server and the waits, which the page's end-to-end tests use too.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts",
                                "helpers"))
from chromium import Browser  # noqa: E402
from nginx import Nginx  # noqa: E402
from waiting import wait_for  # noqa: E402

NETWORKS = {"slow 4G (1.6 Mbit/s, 150 ms)": (1.6e6, 150), "fast 4G (9 Mbit/s, 40 ms)": (9e6, 40)}
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 13; Pixel 6a) AppleWebKit/537.36 (KHTML, like "
               "Gecko) Chrome/120.0 Mobile Safari/537.36")

# The same job with nothing but the browser: one labelled input and three numbers, worked
# out in JavaScript (not exactly: Math.pow is no correctly rounded power).
PLAIN_PAGE = """<!doctype html>
<html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Очки</title></head>
<body><label>Введите Ваш рейтинг <input id="VrNumEdit1" inputmode="numeric"></label>
<p class="result">2 v 2: <span class="value">0</span></p>
<p class="result">3 v 3: <span class="value">0</span></p>
<p class="result">5 v 5: <span class="value">0</span></p>
<script>
const box = document.getElementById('VrNumEdit1');
const values = document.querySelectorAll('.value');
box.addEventListener('input', () => {
  const r = Number(box.value) || 0;
  const full = r > 1500 ? 1511.26 / (1 + 1639.28 * Math.pow(2.71828, r * -0.00412)) : r * 0.22 + 14;
  const whole = r > 1500 ? Math.floor : Math.round;
  [full * 0.76, full * 0.88, full].forEach((v, i) => { values[i].textContent = whole(v); });
});
box.focus();
performance.mark('tessilor-keys');
performance.mark('tessilor-ready');
</script></body></html>
"""

MARK = ("new Promise((found) => { const look = () => { const mark = performance"
        ".getEntriesByName('%s')[0]; if (mark) found(mark.startTime);"
        " else setTimeout(look, 5); }; look(); })")
PAINTED = ("new Promise((found) => { const look = () => { const paint = performance"
           ".getEntriesByName('first-contentful-paint')[0]; if (paint) found(paint.startTime);"
           " else setTimeout(look, 5); }; look(); })")
# From a key's input to the frame painted after it, for every key the box gets.
INPUT_TO_PAINT = """window.inputToPaint = [];
addEventListener('keydown', (event) => {
  const input = event.timeStamp;
  requestAnimationFrame(() => setTimeout(() => inputToPaint.push(performance.now() - input)));
}, true);"""


def first_visit_files(folder):
    """What a first visit fetches: the service worker's list, which it keeps at once."""
    source = open(os.path.join(folder, "serviceworker.js"), encoding="utf-8").read()
    listed = re.search(r"const files = \[(.*?)\];", source, re.S).group(1)
    names = [name if name != "./" else "index.html" for name in re.findall(r"'([^']+)'", listed)]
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
    throughput, latency = network
    browser.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                 downloadThroughput=throughput / 8, uploadThroughput=throughput / 16)


def measure(server, url, network):
    """One first visit: painted, keys taken and answered (s), bytes sent, and the median of 40
    keys' input to paint (ms)."""
    logged = len(server.log_lines())
    browser = Browser()
    try:
        phone(browser, network)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=INPUT_TO_PAINT)
        browser.call("Page.navigate", url=url)
        painted = wait_for(lambda: browser.evaluate(PAINTED), timeout=60)
        keys = wait_for(lambda: browser.evaluate(MARK % "tessilor-keys"), timeout=60)
        ready = wait_for(lambda: browser.evaluate(MARK % "tessilor-ready"), timeout=60)
        # The offline copy, where there is one, is part of the first visit.
        wait_for(lambda: browser.evaluate(
            "document.readyState === 'complete' && (!navigator.serviceWorker"
            " || navigator.serviceWorker.getRegistration().then((r) => !r"
            " || !!(r.active && !r.installing && !r.waiting)))"), timeout=60)
        # Keys at a typist's pace: each once the one before has been painted.
        for round in range(40):
            if round % 2:
                browser.key("Backspace", code="Backspace", key_code=8)
            else:
                browser.key("5", text="5", key_code=53)
            wait_for(lambda: browser.evaluate("inputToPaint.length") > round, timeout=30)
        paints = browser.evaluate("inputToPaint")
    finally:
        browser.close()
    return painted / 1000, keys / 1000, ready / 1000, server.bytes_sent(logged), \
        statistics.median(paints)


def plain_page():
    folder = tempfile.mkdtemp(prefix="tessilor-plain-")
    path = os.path.join(folder, "index.html")
    open(path, "w", encoding="utf-8").write(PLAIN_PAGE)
    subprocess.run(["brotli", "--best", "--keep", path], check=True)
    return folder


def main():
    if sys.argv[1] == "--size":
        print(sent_bytes(sys.argv[2]))
        return
    folder = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    plain = plain_page()
    pages = {"Tessilor": Nginx(), "plain page": Nginx()}
    try:
        pages["Tessilor"].deploy(folder)
        pages["plain page"].deploy(plain)
        print(f"Tessilor's first visit: {len(first_visit_files(folder))} files,"
              f" {sent_bytes(folder)} bytes of bodies with brotli")
        print("network | page | box and results painted | box takes keys | first key answered"
              " | first visit on the wire | input to next paint (4x CPU)")
        for name, network in NETWORKS.items():
            runs = {page: [] for page in pages}
            for _ in range(rounds):
                for page, server in pages.items():
                    runs[page].append(measure(server, server.url, network))
            medians = {page: [statistics.median(run[field] for run in runs[page])
                              for field in range(5)] for page in pages}
            for page in pages:
                painted, keys, ready, sent, paint = medians[page]
                ratio = paint / medians["plain page"][4]
                print(f"{name} | {page} | {painted:.2f} s | {keys:.2f} s | {ready:.2f} s"
                      f" | {sent / 1000:.1f} KB | {paint:.1f} ms ({ratio:.2f}x)")
    finally:
        for server in pages.values():
            server.close()
        shutil.rmtree(plain, ignore_errors=True)


if __name__ == "__main__":
    main()
