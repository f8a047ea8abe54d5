#!/usr/bin/env python3
"""Converts an 8-pixel console font from Debian's console-setup package into
the 8 x 8 glyphs of the sample library's font gallery: every character of
code page 1252 from 32 to 255 that the font has (others stay blank), in the
fixed-character format the host stand-in reads.

Usage: tools/make-sample-library-font.py [OUTPUT]   (default: sample/glyphs/fixedcharset.txt)
"""
import importlib.util
import os
import sys


def sample_fonts():
    # The host sample's font script reads the same console font.
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-sample-fonts.py")
    spec = importlib.util.spec_from_file_location("make_sample_fonts", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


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
        fonts = sample_fonts()
        f.write(fixed_chars(fonts.read_psf1(fonts.CONSOLE_FONT)))


if __name__ == "__main__":
    main()
