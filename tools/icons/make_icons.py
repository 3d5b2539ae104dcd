#!/usr/bin/env python3
"""Writes the review list's small state pictures "correct.gif" and
"incorrect.gif" (16 x 16, four colours) into data/app. Run it again only to
change the pictures; the GIF files are kept in the repository."""
import os
import struct

SIZE = 16
# palette index: 0 white background, 1 green, 2 red, 3 dark grey
PALETTE = [(255, 255, 255), (0, 150, 0), (210, 0, 0), (64, 64, 64)]


def check_mark():
    px = [[0] * SIZE for _ in range(SIZE)]
    pts = [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5), (13, 4)]
    for x, y in pts:
        for dx in (0, 1):
            for dy in (0, 1):
                px[y + dy][x + dx] = 1
    return px


def cross():
    px = [[0] * SIZE for _ in range(SIZE)]
    for i in range(3, 13):
        for d in (0, 1):
            px[i][i + d if i + d < 13 else i] = 2
            px[i][15 - i - d if 15 - i - d > 2 else 15 - i] = 2
    return px


def lzw_literals(pixels, min_code_size=2):
    """Codes every pixel as a literal, with a clear code before every second
    pixel, so the code width stays min_code_size + 1 bits."""
    clear, eoi = 1 << min_code_size, (1 << min_code_size) + 1
    width = min_code_size + 1
    codes = []
    for i, p in enumerate(pixels):
        if i % 2 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(eoi)
    bits, nbits, out = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(px):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", SIZE, SIZE, 0x81, 0, 0)  # global colour table of 4 entries
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
    data.append(2)
    stream = lzw_literals([v for row in px for v in row])
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3b"
    return bytes(data)


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "..", "data", "app")
    for name, px in (("correct.gif", check_mark()), ("incorrect.gif", cross())):
        with open(os.path.join(out, name), "wb") as f:
            f.write(gif(px))


if __name__ == "__main__":
    main()
