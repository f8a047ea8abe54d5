#!/usr/bin/env python3
"""Copies a compile database for clang-tidy, without the precompiled header.

Usage: tidy-database.py BUILD/compile_commands.json OUT/compile_commands.json
Prints each listed source file, relative to the current folder. The build's
precompiled header is left out of each command: gcc's cannot be read by
clang, and clang-tidy checks each file as it is written.
"""

import json
import os
import shlex
import sys


def without_pch(arguments):
    kept = []
    skip = 0
    for index, argument in enumerate(arguments):
        if skip:
            skip -= 1
            continue
        following = arguments[index + 1] if index + 1 < len(arguments) else ""
        if argument == "-Winvalid-pch":
            continue
        if argument in ("-include", "-include-pch") and "cmake_pch" in following:
            skip = 1
            continue
        # CMake's own form for clang, behind -Xclang
        if argument == "-Xclang" and following in ("-include-pch", "-include") and index + 3 < len(arguments):
            if "cmake_pch" in arguments[index + 3]:
                skip = 3
                continue
        kept.append(argument)
    return kept


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as stream:
        entries = json.load(stream)
    for entry in entries:
        arguments = entry.pop("arguments", None) or shlex.split(entry.pop("command"))
        entry["arguments"] = without_pch(arguments)
        print(os.path.relpath(os.path.join(entry["directory"], entry["file"])))
    with open(target, "w", encoding="utf-8") as stream:
        json.dump(entries, stream, indent=1)


if __name__ == "__main__":
    main()
