#!/usr/bin/env python3
"""Builds the data of one language bundle from its text sources.

A language folder res/<letter>/ holds:
- bundle.txt        "codepage N" (1252, 932, 936, 949 or 950)
- strings.txt       lines  ID "text"  (UTF-8; escapes \\n \\t \\\\ \\")
- menus.txt         menu ID / popup "text" / item "text" COMMAND / separator / end
- accelerators.txt  table ID / KEY COMMAND (Qt's portable key text) / end
- pictures/*.txt    optional; pictures it does not define come from the
                    default language's folder (--pictures-from)

A picture file:
    bitmap ID | cursor ID | icon ID
    frame WIDTH HEIGHT       size of one frame; frames stand side by side
    hotspot X Y              cursors only
    colours                  then lines  CHAR RRGGBB|transparent
    pixels                   then blocks of HEIGHT rows of WIDTH characters,
                             one block per frame, blank or '#' lines between

The output is the bundle's bytes (--out-bin) and a C file that carries them
as the module's two exported data symbols (--out-c). The byte layout is
described in platform/langbundle_format.h; the limits here are the reader's.

Usage: tools/make-langbundle.py LANG_DIR --pictures-from DIR --out-c F --out-bin F
"""
import argparse
import os
import re
import struct
import sys

MAGIC = b"DELB"
VERSION = 1
CODE_PAGES = {1252: "cp1252", 932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950"}
# Texts the program carries itself; a bundle must not replace them.
PROGRAM_STRINGS = {100, 57344}

T_STRING, T_MENU, T_ACCEL, T_BITMAP, T_CURSOR, T_ICON = 1, 2, 3, 4, 5, 6
PICTURE_TYPES = {"bitmap": T_BITMAP, "cursor": T_CURSOR, "icon": T_ICON}

MAX_BUNDLE_BYTES = 8 * 1024 * 1024
MAX_RECORDS = 8192
MAX_STRING_BYTES = 4096
MAX_MENU_ENTRIES = 1024
MAX_MENU_DEPTH = 8
MAX_MENU_TEXT = 255
MAX_ACCELERATORS = 512
MAX_KEY_TEXT = 64
MAX_IMAGE_SIDE = 1024
MAX_COLOURS = 256

M_COMMAND, M_SEPARATOR, M_POPUP = 1, 2, 3


class SourceError(Exception):
    pass


def fail(path, line, message):
    raise SourceError(f"{path}:{line}: {message}")


def check_id(path, line, text, what="id"):
    if not re.fullmatch(r"[0-9]+", text):
        fail(path, line, f"{what} {text!r} is not a number")
    value = int(text)
    if not 1 <= value <= 0xFFFF:
        fail(path, line, f"{what} {value} is outside 1 to 65535")
    return value


def source_lines(path):
    """Yields (line number, stripped line) without blank and comment lines."""
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").strip()
            if line and not line.startswith("#"):
                yield number, line


def read_quoted(path, line, text):
    """Reads a leading quoted text; returns (the text, the rest of the line)."""
    if not text.startswith('"'):
        fail(path, line, "a text in double quotes is expected")
    out = []
    i = 1
    escapes = {"n": "\n", "t": "\t", "\\": "\\", '"': '"'}
    while i < len(text):
        c = text[i]
        if c == '"':
            return "".join(out), text[i + 1:].strip()
        if c == "\\":
            if i + 1 >= len(text) or text[i + 1] not in escapes:
                fail(path, line, "unknown escape")
            out.append(escapes[text[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    fail(path, line, "the text has no closing quote")


def encode(path, line, text, codec, limit):
    try:
        data = text.encode(codec)
    except UnicodeEncodeError:
        fail(path, line, f"the text cannot be written in {codec}")
    if b"\0" in data or len(data) > limit:
        fail(path, line, f"the text holds a NUL or is longer than {limit} bytes")
    return data


def read_code_page(folder):
    path = os.path.join(folder, "bundle.txt")
    for number, line in source_lines(path):
        words = line.split()
        if len(words) == 2 and words[0] == "codepage" and words[1].isdigit():
            page = int(words[1])
            if page not in CODE_PAGES:
                fail(path, number, f"code page {page} is not one the editor knows")
            return page
        fail(path, number, "expected: codepage N")
    fail(path, 0, "no code page")


def read_strings(folder, codec):
    path = os.path.join(folder, "strings.txt")
    strings = {}
    for number, line in source_lines(path):
        head, _, rest = line.partition(" ")
        sid = check_id(path, number, head)
        if sid in PROGRAM_STRINGS:
            fail(path, number, f"string {sid} belongs to the program, not to the bundle")
        if sid in strings:
            fail(path, number, f"string {sid} is given twice")
        text, tail = read_quoted(path, number, rest.strip())
        if tail:
            fail(path, number, "text after the closing quote")
        strings[sid] = encode(path, number, text, codec, MAX_STRING_BYTES)
    return strings


def pack_text(data, length_format="<H"):
    return struct.pack(length_format, len(data)) + data


def read_menus(folder, codec):
    path = os.path.join(folder, "menus.txt")
    menus = {}
    stack = []  # (entries, menu id or None); the bottom one is the menu itself
    counts = {}
    for number, line in source_lines(path):
        word, _, rest = line.partition(" ")
        rest = rest.strip()
        if word == "menu":
            if stack:
                fail(path, number, "a menu starts inside another")
            mid = check_id(path, number, rest)
            if mid in menus:
                fail(path, number, f"menu {mid} is given twice")
            stack.append(([], mid))
            counts[mid] = 0
            continue
        if not stack:
            fail(path, number, f"{word!r} outside a menu")
        mid = stack[0][1]
        if word == "end":
            entries, own = stack.pop()
            if own is not None:
                menus[own] = entries
            else:
                stack[-1][0][-1][2].extend(entries)
            continue
        counts[mid] += 1
        if counts[mid] > MAX_MENU_ENTRIES:
            fail(path, number, f"menu {mid} has more than {MAX_MENU_ENTRIES} entries")
        if word == "separator":
            stack[-1][0].append((M_SEPARATOR, None, None))
        elif word == "item":
            text, tail = read_quoted(path, number, rest)
            command = check_id(path, number, tail, "command")
            stack[-1][0].append((M_COMMAND, encode(path, number, text, codec, MAX_MENU_TEXT), command))
        elif word == "popup":
            text, tail = read_quoted(path, number, rest)
            if tail:
                fail(path, number, "text after the popup's title")
            if len(stack) >= MAX_MENU_DEPTH:
                fail(path, number, f"popups nest deeper than {MAX_MENU_DEPTH}")
            stack[-1][0].append((M_POPUP, encode(path, number, text, codec, MAX_MENU_TEXT), []))
            stack.append(([], None))
        else:
            fail(path, number, f"unknown word {word!r}")
    if stack:
        fail(path, 0, "a menu or popup has no end")
    return {mid: pack_entries(entries) for mid, entries in menus.items()}


def pack_entries(entries):
    out = struct.pack("<H", len(entries))
    for kind, text, extra in entries:
        out += struct.pack("<B", kind)
        if kind == M_COMMAND:
            out += struct.pack("<I", extra) + pack_text(text)
        elif kind == M_POPUP:
            out += pack_text(text) + pack_entries(extra)
    return out


def read_accelerators(folder):
    path = os.path.join(folder, "accelerators.txt")
    tables = {}
    current = None
    for number, line in source_lines(path):
        words = line.split()
        if words[0] == "table" and len(words) == 2 and current is None:
            tid = check_id(path, number, words[1])
            if tid in tables:
                fail(path, number, f"table {tid} is given twice")
            current = (tid, [])
        elif words == ["end"] and current is not None:
            tables[current[0]] = current[1]
            current = None
        elif len(words) == 2 and current is not None:
            key = words[0].encode("ascii")
            if len(key) > MAX_KEY_TEXT:
                fail(path, number, "key text too long")
            current[1].append((key, check_id(path, number, words[1], "command")))
            if len(current[1]) > MAX_ACCELERATORS:
                fail(path, number, "too many accelerators")
        else:
            fail(path, number, "expected: table ID, KEY COMMAND or end")
    if current is not None:
        fail(path, 0, "a table has no end")
    packed = {}
    for tid, entries in tables.items():
        out = struct.pack("<H", len(entries))
        for key, command in entries:
            out += struct.pack("<I", command) + pack_text(key)
        packed[tid] = out
    return packed


def read_picture(path):
    """One picture file; returns (type, id, payload)."""
    kind = rid = frame = hotspot = None
    colours = {}
    rows = []  # blocks of rows
    section = None
    with open(path, encoding="utf-8") as f:
        lines = [raw.rstrip("\n") for raw in f]
    block = []
    for number, raw in enumerate(lines + [""], 1):
        if section == "pixels":
            if raw.strip() == "" or raw.startswith("#"):
                if block:
                    rows.append((number, block))
                    block = []
                continue
            block.append(raw)
            continue
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] in PICTURE_TYPES and len(words) == 2 and kind is None:
            kind, rid = PICTURE_TYPES[words[0]], check_id(path, number, words[1])
        elif words[0] == "frame" and len(words) == 3:
            frame = (check_id(path, number, words[1], "width"), check_id(path, number, words[2], "height"))
        elif words[0] == "hotspot" and len(words) == 3 and all(w.isdigit() for w in words[1:]):
            hotspot = (int(words[1]), int(words[2]))
        elif words == ["colours"]:
            section = "colours"
        elif words == ["pixels"]:
            section = "pixels"
        elif section == "colours" and len(words) == 2 and len(words[0]) == 1:
            if words[0] in colours:
                fail(path, number, f"colour {words[0]!r} is given twice")
            if words[1] == "transparent":
                colours[words[0]] = 0
            elif re.fullmatch(r"[0-9A-Fa-f]{6}", words[1]):
                colours[words[0]] = 0xFF000000 | int(words[1], 16)
            else:
                fail(path, number, "a colour is RRGGBB or transparent")
        else:
            fail(path, number, f"unexpected line {line!r}")
    if kind is None or frame is None or not rows or not colours:
        fail(path, 0, "a picture needs its kind and id, frame, colours and pixels")
    if (kind == T_CURSOR) != (hotspot is not None):
        fail(path, 0, "a cursor, and only a cursor, has a hot spot")
    width, height = frame[0] * len(rows), frame[1]
    if width > MAX_IMAGE_SIDE or height > MAX_IMAGE_SIDE or len(colours) > MAX_COLOURS:
        fail(path, 0, "the picture is too large or has too many colours")
    if hotspot is not None and not (hotspot[0] < width and hotspot[1] < height):
        fail(path, 0, "the hot spot lies outside the picture")
    order = sorted(colours)
    index = {c: i for i, c in enumerate(order)}
    pixels = bytearray(width * height)
    for n, (number, block) in enumerate(rows):
        if len(block) != frame[1] or any(len(r) != frame[0] for r in block):
            fail(path, number, f"frame {n} is not {frame[0]} x {frame[1]}")
        for y, row in enumerate(block):
            for x, c in enumerate(row):
                if c not in index:
                    fail(path, number, f"colour {c!r} is not defined")
                pixels[y * width + n * frame[0] + x] = index[c]
    payload = b""
    if hotspot is not None:
        payload += struct.pack("<HH", *hotspot)
    payload += struct.pack("<HHH", width, height, len(order))
    payload += b"".join(struct.pack("<I", colours[c]) for c in order)
    payload += bytes(pixels)
    return kind, rid, payload


def read_pictures(folder, fallback):
    pictures = {}
    for source in (folder, fallback):
        pdir = os.path.join(source, "pictures")
        if not os.path.isdir(pdir):
            continue
        own = {}
        for name in sorted(os.listdir(pdir)):
            if not name.endswith(".txt"):
                continue
            kind, rid, payload = read_picture(os.path.join(pdir, name))
            if (kind, rid) in own:
                raise SourceError(f"{pdir}/{name}: picture {rid} is given twice")
            own[(kind, rid)] = payload
        for key, payload in own.items():
            pictures.setdefault(key, payload)
    return pictures


def build(folder, fallback):
    page = read_code_page(folder)
    codec = CODE_PAGES[page]
    records = [(T_STRING, sid, data) for sid, data in sorted(read_strings(folder, codec).items())]
    records += [(T_MENU, mid, data) for mid, data in sorted(read_menus(folder, codec).items())]
    records += [(T_ACCEL, tid, data) for tid, data in sorted(read_accelerators(folder).items())]
    records += [(kind, rid, data) for (kind, rid), data in sorted(read_pictures(folder, fallback).items())]
    if len(records) > MAX_RECORDS:
        raise SourceError("too many records")
    out = MAGIC + struct.pack("<HHI", VERSION, page, len(records))
    for kind, rid, data in records:
        out += struct.pack("<HHII", kind, 0, rid, len(data)) + data
    if len(out) > MAX_BUNDLE_BYTES:
        raise SourceError("the bundle is too large")
    return out


def c_source(data, folder):
    lines = [
        f"/* The language bundle built from {os.path.basename(os.path.normpath(folder))}/ by",
        "   tools/make-langbundle.py. Generated: do not edit. */",
        "#if defined(_WIN32)",
        "#define DE_EXPORT __declspec(dllexport)",
        "#else",
        "#define DE_EXPORT __attribute__((visibility(\"default\")))",
        "#endif",
        "",
        "DE_EXPORT const unsigned char DeLanguageBundleData[] = {",
    ]
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join(str(b) for b in data[i:i + 16]) + ",")
    lines += ["};", f"DE_EXPORT const unsigned int DeLanguageBundleSize = {len(data)}u;", ""]
    return "\n".join(lines)


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--pictures-from", required=True)
    parser.add_argument("--out-c", required=True)
    parser.add_argument("--out-bin", required=True)
    args = parser.parse_args()
    try:
        data = build(args.folder, args.pictures_from)
    except (SourceError, OSError) as error:
        print(f"make-langbundle: {error}", file=sys.stderr)
        return 1
    write_if_changed(args.out_bin, data)
    write_if_changed(args.out_c, c_source(data, args.folder).encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
