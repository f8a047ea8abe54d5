#!/usr/bin/env python3
"""Checks that a four-state ".bml" file holds the given ".bmp" pictures in
their order: each picture's rows, as the archive keeps them (16-bit rows,
top down, the most significant bit first, 1 for white), stand in the file
after the one before.
Usage: tools/bml-holds-pictures.py FILE.bml PICTURE.bmp...
"""
import struct
import sys


def archive_rows(path):
    data = open(path, 'rb').read()
    if len(data) < 62 or data[:2] != b'BM':
        sys.exit(f'{path}: not a picture file')
    offset = struct.unpack_from('<I', data, 10)[0]
    header = struct.unpack_from('<I', data, 14)[0]
    width, height = struct.unpack_from('<ii', data, 18)
    if struct.unpack_from('<H', data, 28)[0] != 1 or not 0 < width <= 256 or not 0 < abs(height) <= 256:
        sys.exit(f'{path}: not a two-colour picture of a symbol\'s size')
    # An entry nearer white than black is white.
    white = [sum(data[14 + header + 4 * i:14 + header + 4 * i + 3]) > 382 for i in range(2)]
    stride = (width + 31) // 32 * 4
    if offset + stride * abs(height) > len(data):
        sys.exit(f'{path}: the picture is cut short')
    rows = bytearray()
    for row in range(abs(height)):
        source = row if height < 0 else abs(height) - 1 - row
        line = data[offset + source * stride:offset + (source + 1) * stride]
        packed = bytearray((width + 15) // 16 * 2)
        for x in range(width):
            if white[(line[x // 8] >> (7 - x % 8)) & 1]:
                packed[x // 8] |= 0x80 >> (x % 8)
        rows += packed
    return bytes(rows)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    archive = open(sys.argv[1], 'rb').read()
    at = 0
    for n, picture in enumerate(sys.argv[2:]):
        found = archive.find(archive_rows(picture), at)
        if found < 0:
            sys.exit(f'{sys.argv[1]}: state {n} is not {picture}')
        at = found + 1


main()
