"""The site served as a web server on the Internet serves it, for
bench/web's measures: connections kept open, each reply sent at once
(TCP_NODELAY: without it a reply's body waits for the client to acknowledge
its headers, up to 40 ms on Linux), and every file sent packed with gzip -9
to a browser that takes it, as the site's size is counted."""

import functools
import gzip
import http.server
import io
import os
import threading


# Packed once, as a server keeps or caches packed files, so that no load
# waits for the packing.
@functools.lru_cache(maxsize=None)
def packed_file(path):
    with open(path, "rb") as served:
        return gzip.compress(served.read(), compresslevel=9, mtime=0)


class site_handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def send_head(self):
        path = self.translate_path(self.path)
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        packed = packed_file(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(packed)))
        self.end_headers()
        return io.BytesIO(packed)

    def log_message(self, *arguments):
        pass


class site_server:
    """Serves FOLDER on a free local port until stop()."""

    def __init__(self, folder):
        handler = functools.partial(site_handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = f"http://127.0.0.1:{self.server.server_port}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
