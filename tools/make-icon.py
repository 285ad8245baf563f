#!/usr/bin/env python3
"""Draws dxfsxf's icon: a drawing sheet with CAD lines under a magnifier.

Writes res/dxfsxf.ico with a 32x32 and a 16x16 image, 16 colours each
(the standard Windows palette). Run it again after changing the drawing.
"""
import math
import struct
import sys
from pathlib import Path

PALETTE = [  # (r, g, b): the 16 standard Windows colours
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GRAY, RED, BLUE, AQUA, WHITE = 0, 4, 7, 8, 9, 12, 14, 15


def pixel(u, v, step):
    """Colour index at unit coordinates (u, v), or None for transparent."""
    # Magnifier in the lower right: ring, glass and handle.
    cx, cy, r = 0.64, 0.62, 0.22
    d = math.hypot(u - cx, v - cy)
    if r - step * 1.1 <= d <= r + step * 0.5:
        return NAVY
    if d < r - step * 1.1:
        glass = AQUA
    else:
        glass = None
    along = (u - cx) + (v - cy)
    across = abs((u - cx) - (v - cy))
    if glass is None and r * 1.2 < along < r * 2.6 and across < max(step * 1.6, 0.09):
        return RED

    # The sheet, with a folded corner.
    left, top, right, bottom, fold = 0.12, 0.04, 0.80, 0.96, 0.22
    on_sheet = left <= u <= right and top <= v <= bottom and not (u - (right - fold) > v - top)
    if not on_sheet:
        return glass
    edge = (u < left + step or u > right - step or v < top + step or v > bottom - step
            or abs((u - (right - fold)) - (v - top)) < step)
    if edge:
        return BLACK
    if u > right - fold and v < top + fold:
        return SILVER
    # CAD lines: a frame, a centre line and a hole; blue, or cyan under the glass.
    line = BLUE if glass is None else NAVY
    if (abs(v - 0.30) < step * 0.6 and 0.22 < u < 0.55) or (abs(u - 0.30) < step * 0.6 and 0.22 < v < 0.80):
        return line
    if abs(math.hypot(u - 0.62, v - 0.62) - 0.10) < step * 0.6:
        return line
    return glass if glass is not None else WHITE


def image(size):
    step = 1.0 / size
    rows = [[pixel((x + 0.5) * step, (y + 0.5) * step, step) for x in range(size)] for y in range(size)]
    xor_row = (size * 4 + 31) // 32 * 4
    and_row = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        packed = bytearray()
        for x in range(0, size, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            packed.append(hi << 4 | lo)
        xor += packed.ljust(xor_row, b"\0")
        bits = bytearray(and_row)
        for x, colour in enumerate(row):
            if colour is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "res" / "dxfsxf.ico")
    images = [image(32), image(16)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip((32, 16), images):
        data += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    out.write_bytes(data + b"".join(images))


if __name__ == "__main__":
    main()
