#!/usr/bin/env python3
"""Draws the sample device's front panel: the picture the editor shows around
the display at zoom 1 ("DevBitmapName" in the configuration file).

The panel is 320 x 200 pixels; its display window of 240 x 64 pixels starts
at (40, 32), the "DevBitmapOffset" of the sample configuration. Below it a
row of keys and two signal lamps. Written as an 8-bit .bmp with its palette.

Usage: tools/make-device-picture.py [OUT]   (default: sample/data/panel.bmp)
"""
import os
import struct
import sys

WIDTH, HEIGHT = 320, 200
DISPLAY = (40, 32, 240, 64)  # x, y, width, height

PALETTE = [
    (0xD4, 0xD0, 0xC8),  # 0 housing
    (0x80, 0x80, 0x80),  # 1 housing shadow
    (0xFF, 0xFF, 0xFF),  # 2 housing highlight
    (0x40, 0x40, 0x40),  # 3 bezel frame
    (0x20, 0x20, 0x20),  # 4 bezel
    (0xB8, 0xD8, 0xA8),  # 5 display glass
    (0xA0, 0xA0, 0xA8),  # 6 key face
    (0x50, 0x50, 0x58),  # 7 key shadow
    (0x20, 0xC0, 0x40),  # 8 green lamp
    (0xE0, 0x30, 0x20),  # 9 red lamp
    (0x20, 0x40, 0x80),  # 10 maker's stripe
    (0xF0, 0xF0, 0xF0),  # 11 key symbol
    (0xE0, 0xE0, 0xE8),  # 12 key highlight
    (0x30, 0x30, 0x30),  # 13 lamp rim
]
HOUSING, SHADOW, HIGHLIGHT, FRAME, BEZEL, GLASS, KEY, KEY_SHADOW, GREEN, RED, STRIPE, SYMBOL, KEY_LIGHT, RIM = range(14)


def fill(canvas, x, y, w, h, colour):
    for row in range(max(0, y), min(HEIGHT, y + h)):
        for col in range(max(0, x), min(WIDTH, x + w)):
            canvas[row][col] = colour


def bevel(canvas, x, y, w, h, light, dark, thickness=1):
    for t in range(thickness):
        fill(canvas, x + t, y + t, w - 2 * t, 1, light)
        fill(canvas, x + t, y + t, 1, h - 2 * t, light)
        fill(canvas, x + t, y + h - 1 - t, w - 2 * t, 1, dark)
        fill(canvas, x + w - 1 - t, y + t, 1, h - 2 * t, dark)


def disc(canvas, cx, cy, r, colour):
    for row in range(cy - r, cy + r + 1):
        for col in range(cx - r, cx + r + 1):
            if (col - cx) ** 2 + (row - cy) ** 2 <= r * r:
                canvas[row][col] = colour


def triangle(canvas, cx, cy, direction):
    """An arrow head of 7 rows pointing left, up, down or right."""
    for i in range(4):
        for j in range(-i, i + 1):
            dx, dy = {"left": (i - 2, j), "right": (2 - i, j), "up": (j, i - 2), "down": (j, 2 - i)}[direction]
            canvas[cy + dy][cx + dx] = SYMBOL


def key(canvas, x, y, symbol):
    w, h = 28, 22
    fill(canvas, x, y, w, h, KEY)
    bevel(canvas, x, y, w, h, KEY_LIGHT, KEY_SHADOW, 2)
    cx, cy = x + w // 2, y + h // 2
    if symbol in ("left", "up", "down", "right"):
        triangle(canvas, cx, cy, symbol)
    elif symbol == "escape":
        for i in range(-4, 5):
            canvas[cy + i][cx + i] = SYMBOL
            canvas[cy + i][cx - i] = SYMBOL
    elif symbol == "enter":
        fill(canvas, cx + 4, cy - 5, 2, 7, SYMBOL)
        fill(canvas, cx - 4, cy, 9, 2, SYMBOL)
        triangle(canvas, cx - 3, cy + 1, "left")


def draw():
    canvas = [[HOUSING] * WIDTH for _ in range(HEIGHT)]
    bevel(canvas, 0, 0, WIDTH, HEIGHT, HIGHLIGHT, SHADOW, 2)
    fill(canvas, 12, 8, WIDTH - 24, 4, STRIPE)
    x, y, w, h = DISPLAY
    fill(canvas, x - 8, y - 8, w + 16, h + 16, FRAME)
    fill(canvas, x - 5, y - 5, w + 10, h + 10, BEZEL)
    bevel(canvas, x - 9, y - 9, w + 18, h + 18, SHADOW, HIGHLIGHT)
    fill(canvas, x, y, w, h, GLASS)
    for i, symbol in enumerate(["left", "up", "down", "right", "escape", "enter"]):
        key(canvas, 40 + i * 40, 124, symbol)
    for cx, colour in ((52, GREEN), (84, RED)):
        disc(canvas, cx, 172, 6, RIM)
        disc(canvas, cx, 172, 4, colour)
    return canvas


def bmp(canvas):
    row_bytes = (WIDTH + 3) // 4 * 4
    pixels = b"".join(bytes(canvas[row]) + bytes(row_bytes - WIDTH) for row in reversed(range(HEIGHT)))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(pixels), 2835, 2835, len(PALETTE), 0)
    return header + info + table + pixels


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "sample", "data", "panel.bmp")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(bmp(draw()))


if __name__ == "__main__":
    main()
