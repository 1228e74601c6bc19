#!/usr/bin/env python3
"""Draws the installer's icon (build/resources/morvel.ico): a green disc with
a white sail, at 16, 32 and 48 pixels, 32-bit BMP images with alpha."""
import math
import struct
import sys


def pixel(x, y, size):
    c = (size - 1) / 2
    r = size / 2 - 0.5
    d = math.hypot(x - c, y - c)
    if d > r + 0.5:
        return (0, 0, 0, 0)
    alpha = int(255 * max(0.0, min(1.0, r + 0.5 - d)))
    u, v = x / size, y / size
    # A sail: a triangle from the mast at u=0.45 to the right.
    in_sail = 0.22 <= v <= 0.72 and 0.45 <= u <= 0.45 + (v - 0.22) * 0.75
    in_hull = 0.74 <= v <= 0.80 and 0.25 <= u <= 0.78
    if in_sail or in_hull:
        return (255, 255, 255, alpha)
    g = int(150 + 60 * (1 - v))
    return (40, g, 70, alpha)


def bmp_image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            rows.append(struct.pack("BBBB", b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    return header + b"".join(rows) + b"\0" * (mask_row * size)


def main(path):
    sizes = [16, 32, 48]
    images = [bmp_image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/resources/morvel.ico")
