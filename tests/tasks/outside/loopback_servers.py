"""Serves the folder named by the argument over FTP and HTTP, on loopback ports.

Prints the FTP port and two HTTP ports, and ends when nobody reads its output any more.
The login is "user" with the password "p@ss:word"; FTP also lets "guest" in without one.
A download of "dropped" breaks off half way, and so does an upload.
"""

import base64
import http.server
import logging
import os
import select
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

FOLDER = sys.argv[1]
HALF = b"x" * 5000
LOGIN = "Basic " + base64.b64encode(b"user:p@ss:word").decode()


class FtpData(DTPHandler):
    def handle_read_event(self):
        if self.file_obj and self.file_obj.name.endswith("dropped"):
            self.cmd_channel.close()
        else:
            super().handle_read_event()


class Ftp(FTPHandler):
    auth_failed_timeout = 0
    dtp_handler = FtpData
    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "p@ss:word", FOLDER, perm="elrwd")
    authorizer.add_user("guest", "", FOLDER)

    def ftp_RETR(self, file):
        if not file.endswith("dropped"):
            return super().ftp_RETR(file)
        self.push_dtp_data(HALF, cmd="RETR")


class Http(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *arguments):
        super().__init__(*arguments, directory=FOLDER)

    def log_message(self, *arguments):
        pass

    def reply(self, status, headers, body=b""):
        self.send_response(status)
        for name, value in {"Content-Length": len(body), **headers}.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/dropped":
            self.reply(200, {"Content-Length": 2 * len(HALF)}, HALF)
        elif path == "/moved":
            self.reply(302, {"Location": query}, b"See elsewhere")
        elif path == "/busy":
            self.reply(503, {})
        elif path != "/private":
            super().do_GET()
        elif self.headers["Authorization"] == LOGIN:
            self.reply(200, {}, b"private")
        else:
            self.reply(401, {"WWW-Authenticate": 'Basic realm="test"'}, b"Log in")


logging.basicConfig(level=logging.CRITICAL)
address = ("127.0.0.1", 0)
servers = [FTPServer(address, Ftp), *(http.server.HTTPServer(address, Http) for _ in range(2))]
for server in servers:
    threading.Thread(target=server.serve_forever, daemon=True).start()
print(*(server.socket.getsockname()[1] for server in servers), flush=True)

reader_gone = select.poll()
reader_gone.register(sys.stdout, 0)
reader_gone.poll()
os._exit(0)
