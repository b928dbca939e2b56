"""Serves the page with Debian's nginx as the README tells users to, with nginx's own headers
and with Cache-Control: no-cache, and visits it in headless chromium as a returning user
would: the README's lines serve every file with its type and its brotli copy, a first visit
sends each file's body once, and after a new version is deployed a reload offers it and the
next visit shows it.

usage: test_hosting.py FOLDER   (the page's folder, with index.html and the .br copies)"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "helpers"))
from checks import check, failures  # noqa: E402
from chromium import Browser  # noqa: E402
from nginx import Nginx  # noqa: E402
from waiting import wait_for  # noqa: E402

FOLDER = os.path.abspath(sys.argv[1])


def new_version(folder):
    """The same page as a new version: another cache name, title and style."""
    made = tempfile.mkdtemp(prefix="tessilor-version-")
    shutil.copytree(folder, made, dirs_exist_ok=True)
    for name, old, new in (("serviceworker.js", "const cacheName = 'tessilor-",
                            "const cacheName = 'tessilor-next-"),
                           ("index.html", "<title>Tessilor</title>",
                            "<title>Tessilor next</title>"),
                           ("index.html", ":root {", ":root { --next: 1;")):
        path = os.path.join(made, name)
        text = open(path, encoding="utf-8").read()
        open(path, "w", encoding="utf-8").write(text.replace(old, new, 1))
        for copy in (path + ".br", path + ".gz"):
            if os.path.exists(copy):
                os.remove(copy)
        subprocess.run(["brotli", "--best", "--keep", "--force", path], check=True)
    return made


def controlled(browser):
    return browser.evaluate("navigator.serviceWorker.ready.then(() =>"
                            " !!navigator.serviceWorker.controller)")


def check_hosting(name, headers, next_version):
    server = Nginx(headers)
    browser = Browser()
    try:
        server.deploy(FOLDER)
        browser.open(server.url)
        ready = wait_for(lambda: browser.evaluate(
            "performance.getEntriesByName('tessilor-ready').length > 0") and controlled(browser),
            timeout=30)
        check(ready is not None, f"{name}: the page loads with the README's nginx lines")
        # Every download the browser has made, each with its type as chromium took it.
        loads = browser.evaluate("""(async () => {
            const files = performance.getEntriesByType('resource').map((e) => e.name);
            return Promise.all([location.href, ...files].map(async (url) => {
              const response = await fetch(url, {cache: 'no-store'});
              return [url.split('/').pop(), response.headers.get('content-type')];
            }));
          })()""")
        wrong = [load for load in loads if not load[1] or "octet-stream" in load[1]]
        check(not wrong, f"{name}: every file has its own type ({wrong})")
        wasm = browser.evaluate("performance.getEntriesByName(new URL('core.wasm', location).href)"
                                ".map((e) => [e.encodedBodySize, e.decodedBodySize])[0]")
        check(wasm and 0 < wasm[0] < wasm[1], f"{name}: the brotli copies are sent ({wasm})")
        sent = server.bodies_sent()
        twice = {path: count for path, count in sent.items() if count > 1}
        check(not twice, f"{name}: a first visit sends each file's body once ({twice})")

        server.deploy(next_version)
        browser.call("Page.reload")
        offered = wait_for(lambda: browser.evaluate(
            "!!document.getElementById('update') && !document.getElementById('update').hidden"),
            timeout=30)
        check(offered is not None, f"{name}: a reload after a new version is deployed offers it")
        browser.evaluate("document.getElementById('updatenow').click(); true")
        shown = wait_for(lambda: browser.evaluate(
            "document.title === 'Tessilor next' && getComputedStyle(document.documentElement)"
            ".getPropertyValue('--next').trim() === '1'"), timeout=30)
        check(shown is not None, f"{name}: its button loads the new version, style included")
        browser.open(server.url)
        check(browser.evaluate("document.title") == "Tessilor next",
              f"{name}: the next visit shows the new version")
    finally:
        browser.close()
        server.close()


def main():
    next_version = new_version(FOLDER)
    try:
        check_hosting("nginx's own headers", "", next_version)
        check_hosting("Cache-Control: no-cache", "add_header Cache-Control no-cache;",
                      next_version)
    finally:
        shutil.rmtree(next_version, ignore_errors=True)
    if failures:
        print(f"{len(failures)} checks failed", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
