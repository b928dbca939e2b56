"""Debian's nginx on a free loopback port, set up as Debian's stock nginx.conf is, with the
README's lines for the page in its server: how users host the page, for its tests and its
benchmark."""

import os
import re
import shutil
import socket
import subprocess
import tempfile
import time

from waiting import wait_for

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def readme_location():
    """The nginx lines of the README, with the folder they name."""
    text = open(README, encoding="utf-8").read()
    block = re.search(r"```nginx\n(.*?)```", text, re.S).group(1)
    folder = re.search(r"alias (\S+);", block).group(1)
    return block, folder


class Nginx:
    """Debian's nginx on a free loopback port, configured as Debian's stock nginx.conf is, with
    the README's location in its server and the page deployed where the README says."""

    def __init__(self, headers=""):
        self.root = tempfile.mkdtemp(prefix="tessilor-nginx-")
        os.chmod(self.root, 0o755)
        block, folder = readme_location()
        self.site = os.path.join(self.root, "site")
        probe = socket.socket()
        probe.bind(("127.0.0.1", 0))
        self.port = probe.getsockname()[1]
        probe.close()
        user = "user root;" if os.geteuid() == 0 else ""
        config = f"""{user}
include /etc/nginx/modules-enabled/*.conf;
daemon off;
pid {self.root}/nginx.pid;
error_log {self.root}/error.log;
events {{ }}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    log_format sent '$remote_addr "$request" $status $body_bytes_sent $bytes_sent';
    access_log {self.root}/access.log sent;
    client_body_temp_path {self.root}/body;
    proxy_temp_path {self.root}/proxy;
    fastcgi_temp_path {self.root}/fastcgi;
    uwsgi_temp_path {self.root}/uwsgi;
    scgi_temp_path {self.root}/scgi;
    server {{
        listen 127.0.0.1:{self.port};
        {headers}
        {block.replace(folder, self.site.rstrip("/") + "/")}
    }}
}}
"""
        open(os.path.join(self.root, "nginx.conf"), "w").write(config)
        self.url = f"http://127.0.0.1:{self.port}" + re.search(r"location (\S+)", block).group(1)
        # Debian's own prefix, where its modules are found.
        self.process = subprocess.Popen(
            ["nginx", "-e", os.path.join(self.root, "error.log"), "-c",
             os.path.join(self.root, "nginx.conf")], stderr=subprocess.DEVNULL)
        if not wait_for(lambda: os.path.exists(os.path.join(self.root, "nginx.pid"))
                        or self.process.poll() is not None, timeout=10) \
                or self.process.poll() is not None:
            raise RuntimeError("nginx did not start: "
                               + open(os.path.join(self.root, "error.log")).read())

    def deploy(self, folder):
        """Puts a version in place as a user would: the old files replaced, one by one."""
        os.makedirs(self.site, exist_ok=True)
        for name in os.listdir(folder):
            shutil.copy2(os.path.join(folder, name), os.path.join(self.site, name))
            # A newer file than the one before, as a copy made at deployment is.
            now = time.time()
            os.utime(os.path.join(self.site, name), (now, now))

    def bodies_sent(self):
        """For each path, how many times its body was sent (status 200)."""
        sent = {}
        for line in open(os.path.join(self.root, "access.log")):
            match = re.search(r'"GET (\S+) [^"]*" (\d+)', line)
            if match and match.group(2) == "200":
                sent[match.group(1)] = sent.get(match.group(1), 0) + 1
        return sent

    def log_lines(self):
        return open(os.path.join(self.root, "access.log")).read().splitlines()

    def bytes_sent(self, since=0):
        """What was sent, headers included, for the requests logged after the first `since`."""
        return sum(int(line.split()[-1]) for line in self.log_lines()[since:])

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        shutil.rmtree(self.root, ignore_errors=True)
