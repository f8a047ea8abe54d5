#!/usr/bin/env python3
"""Writes the ".bml" fixtures of this folder, field by field from the file layout."""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def word(v):
    return struct.pack('<H', v & 0xFFFF)


def dword(v):
    return struct.pack('<I', v & 0xFFFFFFFF)


def long(v):
    return struct.pack('<i', v)


def string(text):
    data = text.encode('latin-1')
    assert len(data) < 0xFF
    return bytes([len(data)]) + data


def header(version):
    return b'BML ' + dword(version)


def record(kind, text, rect, state, entries, option=0, start=0, link=0, width=0,
           params=(0, 0, 0), state_texts=None, version=5, count=None):
    out = word(kind) + word(option)
    if version >= 5:
        out += word(start)
    out += dword(link) + word(width) + b''.join(dword(p) for p in params)
    out += string(text)
    if kind == 11:
        out += b''.join(string(t) for t in state_texts)
    out += b''.join(long(v) for v in rect)
    out += long(state)
    out += word(len(entries) if count is None else count)
    for entry in entries:
        out += entry
    return out


def no_bitmap():
    return word(0)


def bitmap(width, height, row):
    """An entry whose every row holds row(y) as its bytes."""
    row_bytes = (width + 15) // 16 * 2
    bits = b''.join(row(y) for y in range(height))
    assert len(bits) == row_bytes * height
    return word(1) + word(width) + word(height) + bits


def stripes(first):
    return lambda y: bytes([first ^ (0xFF if y % 2 else 0), 0xFF])


def main():
    empty = [no_bitmap()] * 4
    files = {
        # A text object "0" one cell wide and two high at row 2, no bitmap.
        'text_v5.bml': header(5) + record(0, '0', (0, 16, 8, 32), 0, empty),
        'text_v4.bml': header(4) + record(0, '0', (0, 16, 8, 32), 0, empty, version=4),
        # A state-text object with its four state bitmaps, linked, in state 1.
        'anwtext_v5.bml': header(5) + record(
            11, '01', (8, 16, 24, 32), 1,
            [bitmap(16, 16, stripes(0x0F)), bitmap(16, 16, stripes(0x33)),
             bitmap(16, 16, stripes(0x55)), bitmap(16, 16, stripes(0x81))],
            option=1, start=1, link=10, width=2, state_texts=['00', '01', '10', '11']),
        # A four-state object of the old version with six entries: 4 and 5 are dropped.
        'symbol_count6_v4.bml': header(4) + record(
            2, '0', (0, 0, 10, 8), 2,
            [bitmap(10, 8, stripes(0x3C)), no_bitmap(), bitmap(10, 8, stripes(0x18)), no_bitmap(),
             bitmap(10, 8, stripes(0x00)), bitmap(1, 1, stripes(0x7F))], version=4),
        # Refused: a state beyond the four slots.
        'bad_state7.bml': header(5) + record(0, '0', (0, 0, 8, 16), 7, empty),
        # Refused: a text whose length runs past the end of the file.
        'bad_lying_text.bml': header(5) + record(0, '0', (0, 0, 8, 16), 0, empty)[:24] + b'\xFF\xFF\xFF\x00\x00\x00\x10',
    }
    for name, data in files.items():
        (HERE / name).write_bytes(data)


if __name__ == '__main__':
    main()
