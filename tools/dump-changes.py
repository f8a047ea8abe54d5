#!/usr/bin/env python3
"""Compares two `devhost dump` outputs of one device: BEFORE after the
unchanged display of level 1 was transferred, AFTER after the edited one
was, and fails unless the device changed only as the edit says: page CHANGED of level 1 differs, a new last
page COPY holds the same rows and objects as page CHANGED, the other pages
of level 1 and the whole display of level 3 are as they were, and the
character sets and texts only gained entries, but for the codes of sets 200
and 201 that no page left as it was uses: a transfer gives those to new
patterns (the codes and texts the pages use keep theirs).
Usage: tools/dump-changes.py BEFORE AFTER CHANGED COPY
"""
import re
import sys


def sections(path):
    """The dump as {'head': [...], 'level 1': {page: [lines]}, 'level 3': ..., 'rest': [...]}."""
    result = {'head': [], 'rest': [], 'titles': {}, 'code lines': {}}
    level = None
    charset = None
    page = None
    for line in open(path, encoding='utf-8').read().splitlines():
        found = re.match(r'^display level (\d+)', line)
        if found:
            level = 'level ' + found.group(1)
            result[level] = {}
            result['titles'][level] = line
            page = None
            continue
        found = re.match(r'^  page (\d+)$', line)
        if level and found:
            page = int(found.group(1))
            result[level][page] = []
            continue
        if level and line.startswith('  '):
            result[level][page].append(line)
            continue
        level = None
        # A set's header counts its characters, which grow with new codes.
        line = re.sub(r'^(user set \d+: \d+ x \d+), \d+ characters$', r'\1', line)
        found = re.match(r'^user set (\d+):', line)
        if found:
            charset = found.group(1)
        found = re.match(r'^  code (\d+):', line)
        if found:
            # Named with its set: two sets may hold the same line.
            line = 'set ' + charset + line
            result['code lines'][line] = (charset, int(found.group(1)))
        result['head' if 'level 1' not in result else 'rest'].append(line)
    return result


def codes_used(pages):
    """The codes of set 200 (the rows) and of set 201 (the symbol states) that the pages show."""
    used = {'200': set(), '201': set()}
    for lines in pages:
        for line in lines or []:
            found = re.match(r'^    row \d+: ([\d ]+)$', line) or re.match(r'^      state \d+: ([\d ]+)$', line)
            if found:
                used['200' if line.startswith('    row') else '201'].update(int(c) for c in found.group(1).split())
    return used


def same_texts(lines):
    """The lines with each text object's own text number and each link left out: a copy gets a number
    of its own, and an imported page's objects come without their links."""
    return [re.sub(r'link 0x[0-9A-Fa-f]+', 'link', re.sub(r'text \d+:\d+', 'text', line)) for line in lines or []]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    before, after = sections(sys.argv[1]), sections(sys.argv[2])
    changed, copy = int(sys.argv[3]), int(sys.argv[4])
    errors = []
    old, new = before.get('level 1', {}), after.get('level 1', {})
    if sorted(new) != sorted(list(old) + [copy]):
        errors.append(f'level 1 has pages {sorted(new)}, expected {sorted(old)} and {copy}')
    for page, lines in old.items():
        if page == changed:
            if new.get(page) == lines:
                errors.append(f'level 1 page {page} did not change')
        elif new.get(page) != lines:
            errors.append(f'level 1 page {page} changed')
    if copy in new and same_texts(new.get(copy)) != same_texts(new.get(changed)):
        errors.append(f'level 1 page {copy} is not a copy of page {changed}')
    if before.get('level 3') != after.get('level 3') or before['titles'] != after['titles']:
        errors.append('the display of level 3 or a title changed')
    # The first line names the writer, which the transfer may change.
    kept = codes_used([lines for page, lines in old.items() if page != changed] +
                      list(before.get('level 3', {}).values()))
    free = {line for line, (charset, code) in before['code lines'].items()
            if charset in kept and code not in kept[charset]}
    lost = [line for line in before['head'][1:] + before['rest']
            if line not in after['head'] + after['rest'] and line not in free]
    if lost:
        errors.append('character sets or texts lost entries: ' + '; '.join(lost[:5]))
    if errors:
        sys.exit('\n'.join(errors))


if __name__ == '__main__':
    main()
