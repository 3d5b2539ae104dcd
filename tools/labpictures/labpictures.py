#!/usr/bin/env python3
"""Draws the network diagram pictures of the sample labs in data/userconf_files.

The diagram window shows <lab file name>.jpg from the lab's folder, so every
lab gets a grey-scale baseline JPEG of its topology: a box per device with its
name, and a line per cable.  Only the standard library is used (the JPEG
encoder is below).  The device positions are also the ones written into the
labs' "device_coordinates"/"<dev_coordinates>" and image records (TOPOLOGIES
is imported by the lab writer), so keep them in step.

Usage: python3 labpictures.py [output folder]   (default: data/userconf_files)
"""
import math
import os
import struct
import sys

WIDTH, HEIGHT = 520, 360          # pixels; 15 twips per pixel on the diagram
BOX_W, BOX_H = 64, 40

# name -> (kind, x, y): top left corner of the device box in pixels.
# kind: "router", "switch", "station"
TOPOLOGIES = {
    "lab-ospf": {
        "devices": {"R1": ("router", 40, 60), "R2": ("router", 228, 60),
                    "R3": ("router", 416, 60), "WS1": ("station", 40, 260),
                    "SW1": ("switch", 228, 260)},
        "links": [("R1", "R2", "S0-S0"), ("R2", "R3", "S1-S0"),
                  ("R1", "SW1", "E0-Fa0/1"), ("SW1", "WS1", "Fa0/2-E0")],
    },
    "lab-vlan": {
        "devices": {"R1": ("router", 228, 30), "SW1": ("switch", 100, 150),
                    "SW2": ("switch", 356, 150), "WS1": ("station", 40, 280),
                    "PC1": ("station", 416, 280)},
        "links": [("R1", "SW1", "Fa0/0-Fa0/1"), ("SW1", "SW2", "Fa0/12-Fa0/12"),
                  ("SW1", "WS1", "Fa0/2-E0"), ("SW2", "PC1", "Fa0/3-E0")],
    },
    "lab-nat": {
        "devices": {"WS1": ("station", 30, 150), "SW1": ("switch", 150, 150),
                    "R1": ("router", 270, 150), "R2": ("router", 420, 150)},
        "links": [("WS1", "SW1", "E0-Fa0/2"), ("SW1", "R1", "Fa0/1-E0"),
                  ("R1", "R2", "S0-S0")],
    },
    "lab-frame": {
        "devices": {"HUB": ("router", 228, 40), "SPOKE1": ("router", 60, 230),
                    "SPOKE2": ("router", 396, 230), "SW1": ("switch", 228, 280)},
        "links": [("HUB", "SPOKE1", "S0-S0"), ("HUB", "SPOKE2", "S1-S0"),
                  ("HUB", "SW1", "E0-Fa0/1")],
    },
}
# The access-list lab is the routed lab with a list on R2: same devices, same places.
TOPOLOGIES["lab-acl"] = TOPOLOGIES["lab-ospf"]

# 5x7 glyphs of the characters used in device names and cable labels.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "a": "00000 00000 01110 00001 01111 10001 01111",
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11110 00001 00001 01110 00001 00001 11110",
    "/": "00001 00010 00010 00100 01000 01000 10000",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}


class Canvas:
    def __init__(self, width, height, shade=255):
        self.width, self.height = width, height
        self.pixels = bytearray([shade]) * (width * height)

    def put(self, x, y, shade):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = shade

    def rect(self, x, y, w, h, shade, fill=None):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                edge = yy in (y, y + 1, y + h - 2, y + h - 1) or xx in (x, x + 1, x + w - 2, x + w - 1)
                if edge:
                    self.put(xx, yy, shade)
                elif fill is not None:
                    self.put(xx, yy, fill)

    def line(self, x0, y0, x1, y1, shade):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            for dx, dy in ((0, 0), (1, 0), (0, 1)):
                self.put(x + dx, y + dy, shade)

    def text(self, x, y, s, shade, scale=2):
        for ch in s:
            rows = FONT.get(ch, FONT[" "]).split()
            for r, bits in enumerate(rows):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        for sy in range(scale):
                            for sx in range(scale):
                                self.put(x + c * scale + sx, y + r * scale + sy, shade)
            x += 6 * scale

    def text_width(self, s, scale=2):
        return len(s) * 6 * scale - scale


def draw(topology):
    cv = Canvas(WIDTH, HEIGHT)
    devices = topology["devices"]
    centre = {n: (x + BOX_W // 2, y + BOX_H // 2) for n, (_, x, y) in devices.items()}
    for a, b, label in topology["links"]:
        (x0, y0), (x1, y1) = centre[a], centre[b]
        cv.line(x0, y0, x1, y1, 60)
        mx, my = (x0 + x1) // 2, (y0 + y1) // 2
        w = cv.text_width(label, 1)
        cv.rect(mx - w // 2 - 3, my - 6, w + 6, 13, 255, 255)
        cv.text(mx - w // 2, my - 3, label, 0, 1)
    fills = {"router": 200, "switch": 225, "station": 240}
    for name, (kind, x, y) in devices.items():
        cv.rect(x, y, BOX_W, BOX_H, 0, fills[kind])
        if kind == "router":       # a router is drawn with a round mark
            cx, cy = x + BOX_W - 9, y + 8
            for t in range(0, 360, 10):
                cv.put(cx + round(4 * math.cos(math.radians(t))), cy + round(4 * math.sin(math.radians(t))), 0)
        w = cv.text_width(name)
        cv.text(x + (BOX_W - w) // 2, y + (BOX_H - 14) // 2, name, 0)
    return cv


# --- baseline JPEG encoder (one grey-scale component, standard tables) ---

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48,
          41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15,
          23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40,
          57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35,
          55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112,
          100, 103, 99]
DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALS = list(range(12))
AC_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
AC_VALS = [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
    0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52,
    0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25,
    0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6,
    0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3,
    0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8,
    0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA]


def huffman_codes(bits, vals):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[vals[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc, self.n = 0, 0

    def write(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.n = 0, 0

    def flush(self):
        if self.n:
            self.write((1 << (8 - self.n)) - 1, 8 - self.n)


def magnitude(v):
    size = abs(v).bit_length()
    return size, (v if v >= 0 else v + (1 << size) - 1)


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def fdct(block):
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            s = 0.0
            for y in range(8):
                cy = COS[v][y]
                row = block[y * 8:(y + 1) * 8]
                for x in range(8):
                    s += row[x] * COS[u][x] * cy
            cu = math.sqrt(0.5) if u == 0 else 1.0
            cv = math.sqrt(0.5) if v == 0 else 1.0
            out[v * 8 + u] = 0.25 * cu * cv * s
    return out


def encode_jpeg(canvas):
    dc_codes, ac_codes = huffman_codes(DC_BITS, DC_VALS), huffman_codes(AC_BITS, AC_VALS)
    bw, prev_dc = BitWriter(), 0
    w, h = canvas.width, canvas.height
    for by in range(0, h, 8):
        for bx in range(0, w, 8):
            block = []
            for y in range(8):
                yy = min(by + y, h - 1)
                for x in range(8):
                    block.append(canvas.pixels[yy * w + min(bx + x, w - 1)] - 128)
            coef = fdct(block)
            q = [int(round(coef[ZIGZAG[i]] / LUMA_Q[ZIGZAG[i]])) for i in range(64)]
            size, bits = magnitude(q[0] - prev_dc)
            prev_dc = q[0]
            bw.write(*dc_codes[size])
            if size:
                bw.write(bits, size)
            run = 0
            for i in range(1, 64):
                if q[i] == 0:
                    run += 1
                    continue
                while run > 15:
                    bw.write(*ac_codes[0xF0])
                    run -= 16
                size, bits = magnitude(q[i])
                bw.write(*ac_codes[(run << 4) | size])
                bw.write(bits, size)
                run = 0
            if run:
                bw.write(*ac_codes[0x00])
    bw.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    data = bytearray(b"\xFF\xD8")
    data += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    data += segment(0xDB, bytes([0]) + bytes(LUMA_Q[ZIGZAG[i]] for i in range(64)))
    data += segment(0xC0, struct.pack(">BHHB", 8, h, w, 1) + bytes([1, 0x11, 0]))
    data += segment(0xC4, bytes([0x00]) + bytes(DC_BITS) + bytes(DC_VALS))
    data += segment(0xC4, bytes([0x10]) + bytes(AC_BITS) + bytes(AC_VALS))
    data += segment(0xDA, bytes([1, 1, 0x00, 0, 63, 0]))
    data += bw.out + b"\xFF\xD9"
    return bytes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "userconf_files")
    for lab, topology in TOPOLOGIES.items():
        path = os.path.join(out_dir, lab + ".jpg")
        with open(path, "wb") as f:
            f.write(encode_jpeg(draw(topology)))
        print(path)


if __name__ == "__main__":
    main()
