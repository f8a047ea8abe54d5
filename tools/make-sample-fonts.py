#!/usr/bin/env python3
"""Converts real font data from Debian's packages into the sample device's fonts.

- the character definitions (catalog/chardefs.txt): GNU Unifont's 8 x 16 glyph of
  every printable character of code page 1252 (controls and format characters
  have none), and 16 x 16 glyphs of a few
  double-byte characters, by UTF-16 unit;
- the fixed 8 x 8 font (fixedcharset.txt): the ASCII characters of an 8-pixel
  VGA console font (PSF with a Unicode table).

Usage: tools/make-sample-fonts.py [HOST_FOLDER]   (default: sample/host)
"""
import gzip
import os
import struct
import sys
import unicodedata

UNIFONT = "/usr/share/unifont/unifont.hex"
CONSOLE_FONT = "/usr/share/consolefonts/Lat15-VGA8.psf.gz"

# Double-byte characters for the double-byte code pages: Japanese and Chinese
# words for display, value, temperature, pressure, settings; 表 and ソ and 能
# have 0x5C as their second byte in code page 932.
WIDE = "日本語表示中文温度圧压力設定能十ソ値"


def read_unifont():
    glyphs = {}
    with open(UNIFONT, encoding="ascii") as f:
        for line in f:
            code, bits = line.strip().split(":")
            glyphs[int(code, 16)] = bits.lower()
    return glyphs


def chardefs(unifont):
    lines = ["#CHARDEF 1"]
    for byte in range(256):
        try:
            ch = bytes([byte]).decode("cp1252")
        except UnicodeDecodeError:
            continue  # undefined in code page 1252
        if unicodedata.category(ch) in ("Cc", "Cf"):
            continue  # controls and the invisible soft hyphen
        bits = unifont.get(ord(ch))
        if bits and len(bits) == 32:
            lines.append("glyph 0x%02X %s" % (byte, bits))
    for ch in sorted(set(WIDE)):
        bits = unifont[ord(ch)]
        assert len(bits) == 64, ch
        lines.append("wide 0x%04X %s" % (ord(ch), bits))
    return "\n".join(lines) + "\n"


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
    for code in range(32, 127):
        lines.append("char %d %s" % (code, font[code].hex()))
    return "\n".join(lines) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    host = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "sample", "host")
    write(os.path.join(host, "catalog", "chardefs.txt"), chardefs(read_unifont()))
    write(os.path.join(host, "fixedcharset.txt"), fixed_chars(read_psf1(CONSOLE_FONT)))


if __name__ == "__main__":
    main()
