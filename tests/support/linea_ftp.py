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


def server_per(root, handler):
    """The command handler, told by the file "<root>.server" (read at each command) how this
    server differs: "rifiuta DELE" / "rifiuta SIZE" answer 550 to that command ("rifiuta SIZE 502":
    502, as a server that does not implement it), "elenco dos" lists in the MS-DOS form
    ("01-31-24  09:15PM  12345 name"), "elenco iso" in the Unix form with ISO dates
    ("2026-12-01 10:00"), "elenco altro" in a form no client reads ("name;12345"), "elenco vuoto"
    lists nothing. "elenco vuoto <folder>" lists nothing in that folder and those below it (from the
    root), as vsftpd answers for a folder the user may enter and write but not read, and "nomi vuoto
    <folder>" likewise for the short listing alone (a server that names files only in the long one);
    their parents list as usual. Without the file it is the ordinary handler."""
    import os
    import time

    from pyftpdlib.filesystems import AbstractedFS

    comando = root.rstrip("/") + ".server"

    def regole():
        try:
            with open(comando) as f:
                return [r.split() for r in f.read().splitlines() if r.strip()]
        except OSError:
            return []

    def nascosta(path, *comandi):
        """Whether a rule "<comando> vuoto <folder>" hides the folder at this real path."""
        dentro = os.path.realpath(path)
        for r in regole():
            if len(r) == 3 and r[0] in comandi and r[1] == "vuoto":
                cartella = os.path.realpath(os.path.join(root, r[2]))
                if dentro == cartella or dentro.startswith(cartella + os.sep):
                    return True
        return False

    class Cartelle(AbstractedFS):
        def listdir(self, path):
            # "elenco vuoto": a server that lists no file, though it keeps them.
            if ["elenco", "vuoto"] in regole() or nascosta(path, "elenco"):
                return []
            return super().listdir(path)

        def format_list(self, basedir, listing, ignore_err=True):
            forma = next((r[1] for r in regole() if len(r) == 2 and r[0] == "elenco"), None)
            if forma is None:
                yield from super().format_list(basedir, listing, ignore_err)
                return
            for nome in listing:
                st = os.stat(os.path.join(basedir, nome))
                cartella = os.path.isdir(os.path.join(basedir, nome))
                if forma == "dos":
                    quando = time.strftime("%m-%d-%y  %I:%M%p", time.localtime(st.st_mtime))
                    mezzo = "<DIR>" if cartella else str(st.st_size)
                    riga = "%s %14s %s\r\n" % (quando, mezzo, nome)
                elif forma == "iso":
                    quando = time.strftime("%Y-%m-%d %H:%M", time.localtime(st.st_mtime))
                    riga = "%s 1 utente utente %10d %s %s\r\n" % ("drwxr-xr-x" if cartella else "-rw-r--r--", st.st_size, quando, nome)
                else:
                    riga = "%s;%s\r\n" % (nome, "dir" if cartella else st.st_size)
                yield riga.encode("utf8")

    class Comandi(handler):
        abstracted_fs = Cartelle

        def _rifiuta(self, nome):
            for r in regole():
                if r[:2] == ["rifiuta", nome]:
                    if r[2:] == ["502"]:
                        self.respond("502 Command not implemented.")
                    else:
                        self.respond("550 Comando non permesso.")
                    return True
            return False

        def ftp_DELE(self, path):
            if not self._rifiuta("DELE"):
                return super().ftp_DELE(path)

        def ftp_NLST(self, path):
            if nascosta(path, "nomi"):
                self.push_dtp_data(b"", cmd="NLST")
                return path
            return super().ftp_NLST(path)

        def ftp_SIZE(self, path):
            if not self._rifiuta("SIZE"):
                return super().ftp_SIZE(path)

    return Comandi
