#!/usr/bin/env python3
"""Draws the program icon (packaging/orvane.svg: a form page with ruled rows and a mast sending from
its corner) from its shapes and writes a Windows .ico with PNG images of several sizes.

    tools/gen_icon.py OUT.ico

Made at build time, with nothing but the standard library, so no image tool is needed."""
import math
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128)
SAMPLES = 4  # per pixel and axis


def rgb(hex_colour, alpha=1.0):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)) + (alpha,)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rounded_rect_distance(px, py, x, y, w, h, r):
    cx, cy = x + w / 2, y + h / 2
    qx, qy = abs(px - cx) - w / 2 + r, abs(py - cy) - h / 2 + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def lines(*segments, width, colour):
    return lambda x, y: colour if any(segment_distance(x, y, *s) <= width / 2 for s in segments) else None


def arc(cx, cy, radius, width, colour, side):
    # The quarter of the circle facing left (side -1) or right (side 1).
    def paint(x, y):
        dx, dy = x - cx, y - cy
        if dx * side <= 0 or abs(dy) > abs(dx) + 0.6:
            return None
        return colour if abs(math.hypot(dx, dy) - radius) <= width / 2 else None
    return paint


PAPER, INK, RULE = rgb("#ffffff"), rgb("#2c3e50"), rgb("#7f8c8d")
MAST, WAVE, WAVE_FAR = rgb("#c0392b"), rgb("#e67e22"), rgb("#e67e22", 0.7)

LAYERS = [
    lambda x, y: PAPER if rounded_rect_distance(x, y, 6, 16, 38, 45, 2.5) <= 0 else None,
    lambda x, y: INK if abs(rounded_rect_distance(x, y, 6, 16, 38, 45, 2.5)) <= 1.25 else None,
    lines((11, 25, 39, 25), (11, 32, 39, 32), (11, 39, 39, 39), (11, 46, 39, 46), (11, 53, 28, 53),
          width=2, colour=RULE),
    lines((21, 25, 21, 53), width=1.5, colour=RULE),
    lines((52, 42, 52, 15), (46, 42, 58, 42), width=2.5, colour=MAST),
    lambda x, y: MAST if math.hypot(x - 52, y - 13) <= 2.8 else None,
    arc(52, 13.05, 6, 2, WAVE, -1), arc(52, 13.05, 6, 2, WAVE, 1),
    arc(52, 13, 11, 2, WAVE_FAR, -1), arc(52, 13, 11, 2, WAVE_FAR, 1),
]


def sample(x, y):
    """The colour at a point of the 64-unit drawing, as premultiplied RGBA in 0..1."""
    r = g = b = a = 0.0
    for layer in LAYERS:
        c = layer(x, y)
        if c:
            k = c[3]
            r, g, b, a = (c[0] / 255 * k + r * (1 - k), c[1] / 255 * k + g * (1 - k),
                          c[2] / 255 * k + b * (1 - k), k + a * (1 - k))
    return r, g, b, a


def render(size):
    rows = []
    scale = 64 / size
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            acc = [0.0] * 4
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    s = sample((px + (sx + 0.5) / SAMPLES) * scale, (py + (sy + 0.5) / SAMPLES) * scale)
                    for i in range(4):
                        acc[i] += s[i]
            a = acc[3] / n
            colour = [round(255 * acc[i] / n / a) if a > 0 else 0 for i in range(3)]
            row += bytes(colour + [round(255 * a)])
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    images = [render(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
