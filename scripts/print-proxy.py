#!/usr/bin/env python3
"""A proxy in front of the private CUPS server of the print tests, to make
the server misbehave in ways a real one does.

  print-proxy.py LISTEN UPSTREAM [--answer N] [--silent-file PATH] [--substitute]

LISTEN is the Unix socket the clients connect to (CUPS_SERVER), UPSTREAM
the server's own socket.

  --answer N          the first N connections are served; every later one is
                      accepted and never answered
  --silent-file PATH  once PATH exists nothing more is passed on, either way,
                      on any connection, and new connections are never
                      answered: a server that has gone silent
  --substitute        a job the server accepts (Print-Job, Create-Job,
                      Send-Document) is answered with the status
                      successful-ok-ignored-or-substituted-attributes instead
                      of successful-ok, as a server does that changed one of
                      the job's attributes; each such answer is reported
                      on the standard output

It runs until it is killed.
"""
import argparse
import asyncio
import collections
import os

JOB_OPERATIONS = {0x0002, 0x0005, 0x0006}
OK, OK_SUBSTITUTED = b"\x00\x00", b"\x00\x01"


class HttpStream:
    """One direction of an HTTP/1.1 connection, passed on piece by piece.
    on_message(head) is called at the start of each message; on_body(piece)
    with the first piece of a message's body (its first four bytes at least,
    when the body has them), which it may change in place."""

    def __init__(self, is_response, on_message, on_body):
        self.is_response = is_response
        self.on_message = on_message
        self.on_body = on_body
        self.buffer = bytearray()
        self.state = "head"
        self.remaining = 0
        self.body_start = False

    def _start(self, head):
        lines = head.decode("latin-1").split("\r\n")
        headers = {}
        for line in lines[1:]:
            if ":" in line:
                name, value = line.split(":", 1)
                headers[name.strip().lower()] = value.strip().lower()
        self.on_message(lines[0])
        no_body = False
        if self.is_response:
            code = int(lines[0].split()[1])
            no_body = code < 200 or code in (204, 304)
        if no_body:
            self.state = "head"
        elif headers.get("transfer-encoding") == "chunked":
            self.state = "chunk-size"
        elif "content-length" in headers:
            self.remaining = int(headers["content-length"])
            self.state = "data" if self.remaining else "head"
        else:
            self.state = "close" if self.is_response else "head"
        self.body_start = self.state != "head"

    def _data(self, out, then):
        if self.body_start and len(self.buffer) < min(4, self.remaining):
            return False
        n = min(len(self.buffer), self.remaining)
        if n == 0:
            return False
        piece = self.buffer[:n]
        del self.buffer[:n]
        if self.body_start:
            self.on_body(piece)
            self.body_start = False
        out += piece
        self.remaining -= n
        if self.remaining == 0:
            self.state = then
        return True

    def _line(self):
        end = self.buffer.find(b"\r\n")
        if end < 0:
            return None
        line = bytes(self.buffer[: end + 2])
        del self.buffer[: end + 2]
        return line

    def feed(self, data):
        self.buffer += data
        out = bytearray()
        while True:
            if self.state == "head":
                end = self.buffer.find(b"\r\n\r\n")
                if end < 0:
                    break
                head = bytes(self.buffer[: end + 4])
                del self.buffer[: end + 4]
                out += head
                self._start(head)
            elif self.state == "data":
                if not self._data(out, "head"):
                    break
            elif self.state == "chunk-size":
                line = self._line()
                if line is None:
                    break
                out += line
                self.remaining = int(line.split(b";")[0].strip() or b"0", 16)
                self.state = "chunk-data" if self.remaining else "trailer"
                self.body_start = self.body_start and self.remaining > 0
            elif self.state == "chunk-data":
                if not self._data(out, "chunk-end"):
                    break
            elif self.state == "chunk-end":
                line = self._line()
                if line is None:
                    break
                out += line
                self.state = "chunk-size"
            elif self.state == "trailer":
                line = self._line()
                if line is None:
                    break
                out += line
                if line == b"\r\n":
                    self.state = "head"
            else:  # a body that lasts until the connection closes
                out += self.buffer
                self.buffer.clear()
                break
        return bytes(out)


class Proxy:
    def __init__(self, options):
        self.options = options
        self.connections = 0

    def silent(self):
        path = self.options.silent_file
        return bool(path) and os.path.exists(path)

    async def serve(self, reader, writer):
        self.connections += 1
        if self.silent() or (self.options.answer is not None and self.connections > self.options.answer):
            await self.hold(reader, writer)
            return
        up_reader, up_writer = await asyncio.open_unix_connection(self.options.upstream)
        operations = collections.deque()
        answering = [None]  # the operation the response being passed on answers

        def on_request(first_line):
            if not first_line.startswith("POST"):
                operations.append(None)

        def on_request_body(piece):
            operations.append(int.from_bytes(piece[2:4], "big") if len(piece) >= 4 else None)

        def on_response(first_line):
            code = int(first_line.split()[1])
            if code >= 200:
                answering[0] = operations.popleft() if operations else None

        def on_response_body(piece):
            if self.options.substitute and answering[0] in JOB_OPERATIONS and piece[2:4] == OK:
                piece[2:4] = OK_SUBSTITUTED
                print("substituted 0x%04x" % answering[0], flush=True)

        requests = HttpStream(False, on_request, on_request_body)
        responses = HttpStream(True, on_response, on_response_body)
        await asyncio.gather(
            self.pump(reader, up_writer, requests), self.pump(up_reader, writer, responses)
        )

    async def pump(self, reader, writer, stream):
        try:
            while True:
                data = await reader.read(65536)
                if not data:
                    break
                if self.silent():
                    continue
                writer.write(stream.feed(data))
                await writer.drain()
        except (ConnectionError, OSError):
            pass
        finally:
            if not self.silent():
                writer.close()

    async def hold(self, reader, writer):
        # Read what comes and never answer, until the client gives up.
        try:
            while await reader.read(65536):
                pass
        except (ConnectionError, OSError):
            pass
        writer.close()


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("listen")
    parser.add_argument("upstream")
    parser.add_argument("--answer", type=int)
    parser.add_argument("--silent-file")
    parser.add_argument("--substitute", action="store_true")
    options = parser.parse_args()
    if os.path.exists(options.listen):
        os.unlink(options.listen)
    proxy = Proxy(options)
    server = await asyncio.start_unix_server(proxy.serve, path=options.listen)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main())
