#!/usr/bin/env python3
"""Serves the browser build on localhost: `make serve-web` (or serve.py DIR [PORT]).

The game's files go out with their proper types, gzip-compressed when the browser accepts it,
and never cached, so that a rebuilt game is what the next reload runs. PORT 0 picks a free port;
the address is printed as the first line."""
import functools
import gzip
import http.server
import os
import sys

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.html': 'text/html; charset=utf-8',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
}
COMPRESSED = {'.wasm', '.js', '.data', '.html'}


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    _packed = {}  # path -> (mtime, gzip bytes)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        self.send_header('X-Content-Type-Options', 'nosniff')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        ext = os.path.splitext(path)[1]
        if (ext in COMPRESSED and os.path.isfile(path)
                and 'gzip' in self.headers.get('Accept-Encoding', '')):
            mtime = os.path.getmtime(path)
            cached = self._packed.get(path)
            if not cached or cached[0] != mtime:
                with open(path, 'rb') as f:
                    cached = (mtime, gzip.compress(f.read(), 6))
                self._packed[path] = cached
            body = cached[1]
            self.send_response(200)
            self.send_header('Content-Type', self.extensions_map.get(ext, 'application/octet-stream'))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, fmt, *args):
        if os.environ.get('RR_SERVE_QUIET') != '1':
            super().log_message(fmt, *args)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    if not os.path.isfile(os.path.join(root, 'index.html')):
        sys.exit(f'serve-web: no game in {root} (run `make web`)')
    handler = functools.partial(GameFiles, directory=root)
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
