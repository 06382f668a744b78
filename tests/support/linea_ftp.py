"""A data line the test can stall: the FTP server's data handler, told by the file
"<root>.linea", stops reading a store once it has received the bytes the file names
("ferma 200000"), as a data line that stalls does, holding little beyond; the store's part
written so far stays on disk. Without the file it is the ordinary handler. Read when each data connection opens.
"""
import socket

from pyftpdlib.handlers import DTPHandler


def handler_per(root):
    comando = root.rstrip("/") + ".linea"

    class LineaDTP(DTPHandler):
        def __init__(self, sock, cmd_channel):
            super().__init__(sock, cmd_channel)
            self._ferma = None
            self._ricevuti = 0
            try:
                with open(comando) as f:
                    parole = f.read().split()
                if len(parole) == 2 and parole[0] == "ferma":
                    self._ferma = int(parole[1])
            except OSError:
                pass
            if self._ferma is not None:
                # What the line holds beyond the stall stays small, as a distant line's does.
                self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 65536)

        def recv(self, buffer_size):
            chunk = super().recv(buffer_size)
            self._ricevuti += len(chunk)
            if self._ferma is not None and self.receive and self._ricevuti >= self._ferma:
                self.file_obj.flush()
                self.del_channel()
            return chunk

    return LineaDTP
