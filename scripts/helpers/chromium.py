"""Debian's headless chromium driven over the DevTools protocol, and a loopback server for the
page it opens, sending each file's brotli copy where there is one, as a web server would."""

import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import urllib.request

import websocket
from waiting import wait_for

TYPES = {".html": "text/html", ".css": "text/css", ".js": "text/javascript",
         ".wasm": "application/wasm", ".webp": "image/webp", ".woff2": "font/woff2",
         ".png": "image/png", ".webmanifest": "application/manifest+json",
         ".txt": "text/plain; charset=utf-8"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """Sends index.html for the folder and a file's .br copy with Content-Encoding: br."""

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        if extension not in TYPES or not os.path.isfile(path):
            self.send_error(404)
            return None
        compressed = path + ".br"
        use_brotli = os.path.isfile(compressed) and "br" in self.headers.get("Accept-Encoding", "")
        body = open(compressed if use_brotli else path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES[extension])
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        if use_brotli:
            self.send_header("Content-Encoding", "br")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return body


def serve(folder):
    """A server of the folder on a free loopback port, until the program ends."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(PageHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless chromium with a fresh profile and one page."""

    def __init__(self, width=800, height=600, preferences=None, arguments=()):
        self.profile = tempfile.mkdtemp(prefix="tessilor-chromium-")
        # The user's settings, as chromium keeps them in a profile.
        if preferences:
            os.makedirs(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as file:
                json.dump(preferences, file)
        # As root chromium starts only without its sandbox; a user's needs none of this.
        sandbox = ["--no-sandbox"] if hasattr(os, "geteuid") and os.geteuid() == 0 else []
        browser = os.environ.get("CHROMIUM") or shutil.which("chromium") or "chromium"
        self.process = subprocess.Popen(
            [browser, "--headless=new", *sandbox, "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
             f"--window-size={width},{height}", *arguments, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.socket = self._connect(os.path.join(self.profile, "DevToolsActivePort"))
        except BaseException:
            self.close()
            raise
        self.next_id = 0
        self.events = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)

    @staticmethod
    def _connect(port_file):
        if not wait_for(lambda: os.path.exists(port_file) and open(port_file).read().count("\n"),
                        timeout=30):
            raise RuntimeError("chromium did not start")
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = next(target for target in targets if target["type"] == "page")
        # Without an Origin header, which chromium refuses from an origin it was not told.
        return websocket.create_connection(page["webSocketDebuggerUrl"], timeout=120,
                                           suppress_origin=True)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if "method" in message:
                self.events.append(message)
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)
        wait_for(lambda: self.evaluate("document.readyState") == "complete", timeout=30)

    def key(self, key, code="", text="", modifiers=0, key_code=0, commands=()):
        """One key pressed and released, with the text it types, if any."""
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code,
                    modifiers=modifiers, windowsVirtualKeyCode=key_code)
        if text:
            down.update(text=text, unmodifiedText=text)
        if commands:
            down["commands"] = list(commands)
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  modifiers=modifiers, windowsVirtualKeyCode=key_code)

    def screenshot(self, path, clip=None):
        import base64
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def close(self):
        if getattr(self, "socket", None):
            self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
