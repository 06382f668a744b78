"""SMTP server for the tests: stores every message it accepts in a folder.

Prints its port on the first line of standard output once it listens on 127.0.0.1.
Each message N gives msg-N.eml (the data as received) and msg-N.json (envelope, TLS, login);
each login attempt adds a line to auth.log.
"""
import argparse
import asyncio
import json
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

ap = argparse.ArgumentParser()
ap.add_argument("--dir", required=True)
ap.add_argument("--mode", choices=["plain", "starttls", "tls"], default="plain")
ap.add_argument("--cert")
ap.add_argument("--key")
ap.add_argument("--user")
ap.add_argument("--password")
ap.add_argument("--refuse", action="append", default=[])
args = ap.parse_args()


def uses_tls(server):
    return server.transport is not None and server.transport.get_extra_info("ssl_object") is not None


class Handler:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in args.refuse:
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        base = os.path.join(args.dir, "msg-%d" % Handler.count)
        with open(base + ".json", "w") as f:
            json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                       "tls": uses_tls(server), "authenticated": bool(session.authenticated)}, f)
        # The .eml last: its presence means the message is complete.
        with open(base + ".tmp", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        os.rename(base + ".tmp", base + ".eml")
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login == args.user.encode()
          and auth_data.password == args.password.encode())
    with open(os.path.join(args.dir, "auth.log"), "a") as f:
        f.write("%s tls=%s ok=%s\n" % (mechanism, uses_tls(server), ok))
    return AuthResult(success=ok)


async def main():
    ctx = None
    if args.mode != "plain":
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(args.cert, args.key)

    def factory():
        kw = {"hostname": "localhost", "decode_data": False}
        if args.mode == "starttls":
            kw.update(tls_context=ctx, require_starttls=True)
        if args.user:
            # In plain mode a login in clear is accepted: the client alone must refuse to send it.
            kw.update(authenticator=authenticator, auth_required=True, auth_require_tls=args.mode == "starttls")
        return SMTP(Handler(), **kw)

    server = await asyncio.get_running_loop().create_server(
        factory, "127.0.0.1", 0, ssl=ctx if args.mode == "tls" else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
