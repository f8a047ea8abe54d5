#!/usr/bin/env python3
"""Converts an 8-pixel console font from Debian's console-setup package into
the 8 x 8 glyphs of the sample library's font gallery: every character of
code page 1252 from 32 to 255 that the font has (others stay blank), in the
fixed-character format the host stand-in reads.

Usage: tools/make-sample-library-font.py [OUTPUT]   (default: sample/glyphs/fixedcharset.txt)
"""
import gzip
import os
import struct
import sys

CONSOLE_FONT = "/usr/share/consolefonts/Lat15-VGA8.psf.gz"


def read_psf1(path):
    data = gzip.open(path).read()
    magic, mode, height = struct.unpack_from("<HBB", data)
    assert magic == 0x0436 and height == 8 and mode & 2, "an 8-pixel PSF1 font with a Unicode table"
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * 8 : 12 + i * 8] for i in range(count)]
    by_char = {}
    pos, index = 4 + count * 8, 0
    while index < count and pos + 1 < len(data):
        (unit,) = struct.unpack_from("<H", data, pos)
        pos += 2
        if unit == 0xFFFF:
            index += 1
        elif unit != 0xFFFE:
            by_char.setdefault(unit, glyphs[index])
    return by_char


def fixed_chars(font):
    lines = ["#FIXEDCHARS 1", "offset 32"]
    for code in range(32, 256):
        try:
            ch = bytes([code]).decode("cp1252")
        except UnicodeDecodeError:
            ch = None
        glyph = font.get(ord(ch), bytes(8)) if ch else bytes(8)
        lines.append("char %d %s" % (code, glyph.hex()))
    return "\n".join(lines) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "sample", "glyphs", "fixedcharset.txt")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write(fixed_chars(read_psf1(CONSOLE_FONT)))


if __name__ == "__main__":
    main()
