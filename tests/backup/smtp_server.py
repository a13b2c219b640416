#!/usr/bin/python3
"""A small SMTP server on 127.0.0.1 for the backup tests.

Modes:
  starttls    STARTTLS required before AUTH and mail; one user and password accepted.
  plain       no TLS offered at all (a client must refuse to go on).
  silent      accepts TCP connections and never says a word.

Each received message is written to <folder>/message-N.eml (the bytes as received),
with <folder>/message-N.envelope holding the sender and recipients, one a line.
Every AUTH command is noted, before anything else is done with it, as one line of
<folder>/auth-attempts (the mechanism only, never the credentials).
With --hold, the server writes <folder>/arrived once a message's data is in and
answers only when the file <folder>/release appears.

The chosen port is printed on the first line of standard output.
"""
import argparse
import asyncio
import os
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Saver:
    def __init__(self, folder, hold):
        self.folder = folder
        self.hold = hold
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "message-%d" % self.count)
        if self.hold:
            open(os.path.join(self.folder, "arrived"), "w").close()
            while not os.path.exists(os.path.join(self.folder, "release")):
                await asyncio.sleep(0.05)
        with open(base + ".envelope", "w", encoding="utf-8") as out:
            out.write(envelope.mail_from + "\n")
            for rcpt in envelope.rcpt_tos:
                out.write(rcpt + "\n")
        with open(base + ".eml.part", "wb") as out:
            out.write(envelope.original_content)
        os.replace(base + ".eml.part", base + ".eml")
        return "250 Message accepted for delivery"


class Authenticator:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == self.user and auth_data.password == self.password)
        return AuthResult(success=ok, handled=False)


class RecordingSMTP(SMTP):
    """Notes each AUTH command that reaches the server, refused or not."""

    def __init__(self, *args, folder, **kwargs):
        super().__init__(*args, **kwargs)
        self.folder = folder

    async def smtp_AUTH(self, arg):
        with open(os.path.join(self.folder, "auth-attempts"), "a", encoding="utf-8") as out:
            out.write((arg.split() or ["?"])[0] + "\n")
        return await super().smtp_AUTH(arg)


def silent(listener):
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["starttls", "plain", "silent"], default="starttls")
    parser.add_argument("--folder", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--hold", action="store_true")
    args = parser.parse_args()

    if args.mode == "silent":
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        print(listener.getsockname()[1], flush=True)
        silent(listener)
        return

    handler = Saver(args.folder, args.hold)
    authenticator = Authenticator(args.user, args.password)
    if args.mode == "starttls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

        def factory():
            return RecordingSMTP(handler, folder=args.folder, hostname="localhost", tls_context=context, require_starttls=True,
                        authenticator=authenticator, auth_require_tls=True, auth_required=True)
    else:
        def factory():
            return RecordingSMTP(handler, folder=args.folder, hostname="localhost", authenticator=authenticator,
                        auth_require_tls=False, auth_required=True)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    print(server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
