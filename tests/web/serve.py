#!/usr/bin/python3
"""Serves the web build's page folder on localhost (the page needs http to
fetch its .wasm and .data files). Usage: serve.py FOLDER [PORT]; port 0 picks
a free one. Prints the address on its first line."""
import functools
import http.server
import socketserver
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A rebuilt page is never mixed with a cached older .wasm.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    bind = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(Handler, directory=folder)
    with socketserver.ThreadingTCPServer((bind, port), handler) as httpd:
        host, port = httpd.server_address[:2]
        print(f"http://{'localhost' if bind == '127.0.0.1' else host}:{port}/", flush=True)
        httpd.serve_forever()


if __name__ == "__main__":
    main()
