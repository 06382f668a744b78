"""HTTP server for the tests: serves the files of a folder.

Prints its port on the first line of standard output once it listens on 127.0.0.1.
"""
import argparse
import functools
import http.server

ap = argparse.ArgumentParser()
ap.add_argument("--root", required=True)
args = ap.parse_args()


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=args.root))
print(server.server_address[1], flush=True)
server.serve_forever(poll_interval=0.5)
