#!/usr/bin/env python3
"""Picks the .cpp files clang-tidy checks for a change.

Reads the changed paths, one a line, and prints the .cpp files to check:
every changed one, then up to --limit of those the change reaches, taken
from those --within lists (the ones a build compiles). A changed header
reaches the files that include it, through any number of headers; a
change to the compiler's setup (the top folder's CMakeLists.txt, cmake/)
reaches every file. A header's own findings show through any file that
includes it, so each changed header gets its nearest includer first; the
rest go nearest first, in an order that --seed (the commit) shuffles, so
that successive runs cover different files. Every file is also checked in
its turn by the round that tools/check-style.sh keeps.
"""

import argparse
import hashlib
import re
import subprocess
import sys

SETUP = re.compile(r"^(CMakeLists\.txt|cmake/[^/]*)$")


def git_lines(*args):
    out = subprocess.run(["git", *args], check=False, capture_output=True, text=True)
    return [line for line in out.stdout.splitlines() if line]


def includers(header):
    name = header.rsplit("/", 1)[-1]
    return git_lines("grep", "-l", "-F", "-e", f'/{name}"', "-e", f'"{name}"', "--", "*.h", "*.cpp")


def reach(header):
    """The .cpp files that include the header, with their distance from it."""
    found = {}
    seen = {header}
    level, wave = 1, [header]
    while wave:
        following = []
        for current in wave:
            for includer in includers(current):
                if includer.endswith(".cpp"):
                    found.setdefault(includer, level)
                elif includer not in seen:
                    seen.add(includer)
                    following.append(includer)
        wave, level = following, level + 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, required=True)
    parser.add_argument("--seed", default="")
    parser.add_argument("--within", help="a file listing the .cpp files that can be checked")
    options = parser.parse_args()

    tracked = set(git_lines("ls-files", "*.cpp"))
    changed = [line.strip() for line in sys.stdin if line.strip()]
    chosen = sorted(path for path in changed if path in tracked)
    # A changed file is named even where no build compiles it, so the
    # check says it was left out; the reached ones come from those it can check.
    sources = tracked
    if options.within:
        with open(options.within, encoding="utf-8") as stream:
            sources = tracked & {line.strip() for line in stream}

    def order(path):
        return hashlib.sha1(f"{options.seed}:{path}".encode()).hexdigest()

    distance = {}
    firsts = []
    if any(SETUP.match(path) for path in changed):
        distance = {path: 1 for path in sources}
    for header in sorted(path for path in changed if path.endswith(".h")):
        found = {path: level for path, level in reach(header).items() if path in sources}
        if not found:
            continue
        stem = header[: -len(".h")]
        firsts.append(min(found, key=lambda p, f=found: (f[p], p != stem + ".cpp", order(p))))
        for path, level in found.items():
            distance[path] = min(level, distance.get(path, level))

    picked = []
    taken = set(chosen)
    for path in firsts + sorted(distance, key=lambda p: (distance[p], order(p))):
        if len(picked) >= options.limit:
            break
        if path not in taken:
            taken.add(path)
            picked.append(path)
    left = len(set(distance) - taken)
    print(
        f"clang-tidy: {len(chosen)} changed, {len(picked)} reached by a change"
        + (f"; {left} more reached, left to the round" if left else ""),
        file=sys.stderr,
    )
    for path in sorted(chosen + picked):
        print(path)


if __name__ == "__main__":
    main()
