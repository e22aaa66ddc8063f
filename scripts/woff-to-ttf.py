#!/usr/bin/env python3
"""Unwraps a WOFF 1.0 font into the plain sfnt (TTF/OTF) it holds.

usage: woff-to-ttf.py IN.woff OUT.ttf
"""
import struct
import sys
import zlib


def checksum(data: bytes) -> int:
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}L", data)) & 0xFFFFFFFF


def unwrap(woff: bytes) -> bytes:
    sig, flavor, _length, num_tables = struct.unpack(">4sLLH", woff[:14])
    if sig != b"wOFF":
        raise ValueError("not a WOFF 1.0 file")
    tables = []
    for i in range(num_tables):
        tag, offset, comp_len, orig_len, _cs = struct.unpack(">4sLLLL", woff[44 + 20 * i:64 + 20 * i])
        data = woff[offset:offset + comp_len]
        if comp_len < orig_len:
            data = zlib.decompress(data)
        if len(data) != orig_len:
            raise ValueError(f"table {tag!r} has the wrong length")
        tables.append((tag, data))
    tables.sort(key=lambda t: t[0])

    entry_selector = max(n for n in range(16) if 2 ** n <= num_tables)
    search_range = 2 ** entry_selector * 16
    header = struct.pack(">LHHHH", flavor, num_tables, search_range, entry_selector,
                         num_tables * 16 - search_range)
    offset = 12 + 16 * num_tables
    directory, body = b"", b""
    for tag, data in tables:
        if tag == b"head":
            data = data[:8] + b"\0\0\0\0" + data[12:]  # checkSumAdjustment is set below
        directory += struct.pack(">4sLLL", tag, checksum(data), offset, len(data))
        padded = data + b"\0" * (-len(data) % 4)
        body += padded
        offset += len(padded)
    font = bytearray(header + directory + body)
    head = next(i for i, (tag, _) in enumerate(tables) if tag == b"head")
    head_offset = struct.unpack(">L", directory[16 * head + 8:16 * head + 12])[0]
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8:head_offset + 12] = struct.pack(">L", adjustment)
    return bytes(font)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    with open(sys.argv[1], "rb") as src:
        out = unwrap(src.read())
    with open(sys.argv[2], "wb") as dst:
        dst.write(out)
