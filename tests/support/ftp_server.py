"""FTP server for the tests: one user with full rights on a folder.

Prints its port on the first line of standard output once it listens on 127.0.0.1.
"""
import argparse
import logging

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

import linea_ftp

ap = argparse.ArgumentParser()
ap.add_argument("--root", required=True)
ap.add_argument("--user", required=True)
ap.add_argument("--password", required=True)
ap.add_argument("--limite-ricezione", type=int, default=0,
                help="bytes a second the server reads of a file sent to it (a slow line); 1: it stops after the first piece")
args = ap.parse_args()

logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
handler = FTPHandler
handler.authorizer = authorizer
handler.auth_failed_timeout = 0.1  # a refused login answers at once
if args.limite_ricezione > 0:
    from pyftpdlib.handlers import ThrottledDTPHandler

    class Lenta(ThrottledDTPHandler):
        read_limit = args.limite_ricezione
        ac_in_buffer_size = 16384

    handler.dtp_handler = Lenta
else:
    handler.dtp_handler = linea_ftp.handler_per(args.root)
handler = linea_ftp.server_per(args.root, handler)
server = FTPServer(("127.0.0.1", 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.5)
