#!/usr/bin/env python3
"""A small MCP client over stdio, as an AI agent's host runs one: it starts the server command, does the
initialize handshake, then takes one command per line on its own stdin and answers one line each:

    list                      -> "tools <json array of tool names>"
    call NAME [JSON-ARGS]     -> "progress <n>" for each progress notification, then
                                 "result <isError: true|false> [image paths...]"; the result's text
                                 blocks, joined by line feeds, go to the file $MCP_TEXT when set
    bench N NAME [JSON-ARGS]  -> N calls one after another: "timing n=N p50=<ms> p95=<ms> max=<ms>"
    quit (or end of input)    -> "exit <status> stderr=<bytes written to stderr>"

Every result's image blocks are checked (decodable PNG/JPEG, at most 2000 px a side, at most 1,000,000
bytes) and written to $MCP_IMAGES (when set) as call<N>-<i>.<ext>, which the result line names. A result or notification that breaks the protocol ends the client with
status 2 and a line on stderr.
"""
import base64
import json
import os
import struct
import subprocess
import sys
import threading
import time

MAX_SIDE = 2000
MAX_BYTES = 1_000_000


def fail(message):
    print("mcp_client: " + message, file=sys.stderr, flush=True)
    sys.exit(2)


def say(line):
    print(line, flush=True)


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def jpeg_size(data):
    if data[:2] != b"\xff\xd8":
        return None
    at = 2
    while at + 4 <= len(data):
        if data[at] != 0xFF:
            return None
        marker = data[at + 1]
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2) and at + 9 <= len(data):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    return None


class Server:
    def __init__(self, command):
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.stderr = bytearray()
        self.drain = threading.Thread(target=self._drain, daemon=True)
        self.drain.start()
        self.next_id = 0

    def _drain(self):
        for chunk in iter(lambda: self.proc.stderr.read(4096), b""):
            self.stderr += chunk

    def send(self, message):
        self.proc.stdin.write(json.dumps(message, ensure_ascii=False).encode() + b"\n")
        self.proc.stdin.flush()

    def request(self, method, params=None, on_progress=None):
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": self.next_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        while True:
            line = self.proc.stdout.readline()
            if not line:
                fail(f"the server ended while {method} waited (status {self.proc.wait()})")
            try:
                reply = json.loads(line)
            except ValueError:
                fail(f"a line that is not JSON on stdout: {line[:200]!r}")
            if reply.get("jsonrpc") != "2.0":
                fail(f"a line without jsonrpc 2.0: {line[:200]!r}")
            if "id" not in reply:
                if reply.get("method") != "notifications/progress" or on_progress is None:
                    fail(f"an unexpected notification: {line[:200]!r}")
                on_progress(reply["params"])
                continue
            if reply["id"] != self.next_id:
                fail(f"a reply to id {reply['id']!r} while {self.next_id} waited")
            if "error" in reply:
                fail(f"{method} failed: {reply['error']}")
            return reply["result"]


def check_images(result, call_number):
    paths = []
    folder = os.environ.get("MCP_IMAGES")
    for index, block in enumerate(result.get("content", [])):
        if block.get("type") != "image":
            continue
        data = base64.b64decode(block["data"], validate=True)
        mime = block.get("mimeType")
        size = png_size(data) if mime == "image/png" else jpeg_size(data) if mime == "image/jpeg" else None
        if size is None:
            fail(f"image block {index} is no {mime} image")
        if max(size) > MAX_SIDE or len(data) > MAX_BYTES:
            fail(f"image block {index} is {size[0]}x{size[1]}, {len(data)} bytes: over what hosts accept")
        if folder:
            path = os.path.join(folder, f"call{call_number}-{index}.{'png' if mime == 'image/png' else 'jpg'}")
            with open(path, "wb") as out:
                out.write(data)
            paths.append(path)
    return paths


def main():
    server = Server(sys.argv[1:])
    init = server.request("initialize", {"protocolVersion": "2025-06-18", "capabilities": {},
                                         "clientInfo": {"name": "e2e", "version": "1"}})
    if init.get("serverInfo", {}).get("name") != "dovrin":
        fail(f"unexpected initialize result: {init}")
    server.send({"jsonrpc": "2.0", "method": "notifications/initialized"})
    say("ready " + json.dumps(init["serverInfo"]))
    calls = 0
    for line in sys.stdin:
        words = line.strip().split(" ", 2)
        if words[0] == "list":
            tools = server.request("tools/list")["tools"]
            say("tools " + json.dumps([t["name"] for t in tools]))
        elif words[0] == "call":
            calls += 1
            args = json.loads(words[2]) if len(words) > 2 else {}
            params = {"name": words[1], "arguments": args, "_meta": {"progressToken": f"p{calls}"}}

            def progress(p, token=f"p{calls}"):
                if p.get("progressToken") != token:
                    fail(f"progress for another token: {p}")
                say(f"progress {p.get('progress')}")

            result = server.request("tools/call", params, progress)
            if not isinstance(result.get("isError"), bool) or not isinstance(result.get("content"), list):
                fail(f"not a tool result: {json.dumps(result)[:300]}")
            images = check_images(result, calls)
            texts = [b["text"] for b in result["content"] if b.get("type") == "text"]
            if os.environ.get("MCP_TEXT"):
                with open(os.environ["MCP_TEXT"], "w", encoding="utf-8") as out:
                    out.write("\n".join(texts) + "\n")
            say(" ".join(["result", "true" if result["isError"] else "false"] + images))
        elif words[0] == "bench":
            rest = words[2].split(" ", 1)
            args = json.loads(rest[1]) if len(rest) > 1 else {}
            times = []
            for _ in range(int(words[1])):
                started = time.perf_counter()
                result = server.request("tools/call", {"name": rest[0], "arguments": args})
                times.append((time.perf_counter() - started) * 1000)
                if result.get("isError"):
                    fail(f"a timed call failed: {json.dumps(result)[:300]}")
            times.sort()
            pick = lambda q: times[min(len(times) - 1, int(q * len(times) + 0.5) - 1)]
            say(f"timing n={len(times)} p50={pick(0.5):.1f} p95={pick(0.95):.1f} max={times[-1]:.1f}")
        elif words[0] == "quit":
            break
        elif words[0]:
            fail(f"unknown command {words[0]!r}")
    server.proc.stdin.close()
    status = server.proc.wait(timeout=10)
    server.drain.join(timeout=5)
    say(f"exit {status} stderr={len(server.stderr)}")


if __name__ == "__main__":
    main()
