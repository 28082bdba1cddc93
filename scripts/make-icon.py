#!/usr/bin/env python3
"""Draws the program's icon, MAINICON: a padlock, 32x32 in the 16 standard
Windows colours, written as app/Tajnovec.ico. Run it again after changing the
picture; the desktop builds only use the committed .ico.

With --png SIZE OUT it writes the same picture as a PNG of SIZE x SIZE pixels,
each of its pixels a square (the web app's icons, made by the build); with
--maskable BACKGROUND (an RGB colour in hex) the picture sits within the middle
three fifths on that background, as launchers that cut icons to a circle or a
rounded square want it."""
import argparse
import struct
import zlib
from pathlib import Path

PALETTE = [  # the 16 colours of the standard VGA palette, as (r, g, b)
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, OLIVE, SILVER, GREY, YELLOW, WHITE = 0, 3, 7, 8, 11, 15
CLEAR = None

SIZE = 32


def draw():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                pixels[y][x] = colour

    # Shackle: a grey arch with a silver highlight.
    for y in range(2, 16):
        for x in range(6, 26):
            dx, dy = x - 15.5, max(0.0, 11.5 - y)
            r = (dx * dx + dy * dy) ** 0.5
            if 6.5 <= r <= 9.5:
                pixels[y][x] = GREY if r > 8.5 or r < 7.5 else SILVER
    # Body: yellow with an olive rim and a highlight.
    fill(4, 14, 27, 30, OLIVE)
    fill(5, 15, 26, 29, YELLOW)
    fill(6, 16, 7, 27, WHITE)
    # Keyhole.
    fill(14, 19, 17, 22, BLACK)
    fill(15, 23, 16, 27, BLACK)
    return pixels


def ico(pixels):
    xor_rows, and_rows = [], []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        nibbles = [0 if p is CLEAR else p for p in row]
        xor_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2)))
        mask = 0
        for p in row:
            mask = (mask << 1) | (1 if p is CLEAR else 0)
        and_rows.append(mask.to_bytes(SIZE // 8, "big"))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor_bits, and_bits = b"".join(xor_rows), b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor_bits) + len(and_bits), 0, 0, 16, 0)
    image = header + palette + xor_bits + and_bits
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png(pixels, size, background=None):
    """RGBA, the picture scaled by whole pixels and centred; deterministic."""
    inner = size * 3 // 5 if background else size
    scale = inner // SIZE
    offset = (size - SIZE * scale) // 2
    clear = background + (255,) if background else (0, 0, 0, 0)
    rows = []
    for y in range(size):
        row = bytearray(b"\0")  # no filter
        for x in range(size):
            inside = 0 <= x - offset < SIZE * scale and 0 <= y - offset < SIZE * scale
            colour = pixels[(y - offset) // scale][(x - offset) // scale] if inside else CLEAR
            row += bytes(clear if colour is CLEAR else PALETTE[colour] + (255,))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", nargs="?", type=Path,
                        default=Path(__file__).resolve().parent.parent / "app" / "Tajnovec.ico")
    parser.add_argument("--png", type=int, metavar="SIZE")
    parser.add_argument("--maskable", metavar="BACKGROUND")
    args = parser.parse_args()
    if args.png:
        background = tuple(bytes.fromhex(args.maskable)) if args.maskable else None
        args.out.write_bytes(png(draw(), args.png, background))
    else:
        args.out.write_bytes(ico(draw()))
        print(f"wrote {args.out}")
