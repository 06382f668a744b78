#!/usr/bin/env bash
# Lists every #include that reaches a layer the including file does not stand on, and every pair of
# folders of one layer that include each other, and fails if there is any. The layers are the lines of
# cmake/layers.txt, the table the build makes its libraries from, so the check and the build are one.
# Every include path is resolved as the compiler does (beside the including file, then from the root,
# "." and ".." taken out); the tests of a folder stand on the folder's layer, those that drive the whole
# program (programma/), the helpers and the fixtures on the top, as do the programs but the report runner.
#   bash scripts/check-layers.sh [source folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
exec python3 - <<'PY'
import os, re, sys

layers, order = {}, []
for line in open('cmake/layers.txt', encoding='utf-8'):
    if not line.strip() or line.startswith('#'):
        continue
    name, dirs, links = (part.strip() for part in line.split('|'))
    name = name.removeprefix('program ').strip()
    layers[name] = (dirs.split(), links.split())
    order.append(name)

def reach(name, seen=None):
    seen = set() if seen is None else seen
    if name not in seen:
        seen.add(name)
        for beneath in layers[name][1]:
            reach(beneath, seen)
    return seen
reaches = {n: reach(n) for n in order}

# A file's layer: the table's deepest folder holding it ("x/*" holds only x's own files).
owners = []
for n in order:
    for d in layers[n][0]:
        own = d.endswith('/*')
        owners.append((d[:-2] if own else d, own, n))
owners.sort(key=lambda o: -len(o[0]))

def layer_of(path):
    folder = os.path.dirname(path)
    for d, own, n in owners:
        if folder == d or (not own and folder.startswith(d + '/')):
            return n
    return None

def layer_of_test(path):
    parts = path.split('/')
    if len(parts) < 3 or parts[1] in ('support', 'helpers') or 'programma' in parts:
        return None
    return layer_of('/'.join(parts[1:]))

roots = sorted({o[0].split('/')[0] for o in owners} | {'tests'})
include = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
found = False
where = {}
for root in roots:
    for folder, _, files in os.walk(root):
        for f in files:
            if not f.endswith(('.h', '.cpp', '.inc')):
                continue
            path = os.path.join(folder, f)
            mine = layer_of_test(path) if root == 'tests' else layer_of(path)
            with open(path, encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    tries = ([os.path.join(folder, m.group(2))] if m.group(1) == '"' else []) + [m.group(2)]
                    target = next((os.path.normpath(t) for t in tries if os.path.isfile(t)), None)
                    if target is None or target.startswith('..'):
                        continue
                    theirs = layer_of(target)
                    if mine and theirs and theirs not in reaches[mine]:
                        print(f'{path}:{number}: includes {target} ({mine} does not stand on {theirs})')
                        found = True
                    a, b = path.split('/')[0], target.split('/')[0]
                    if mine and theirs == mine and a != b:
                        where.setdefault((a, b), f'{path}:{number}')
for (a, b), at in sorted(where.items()):
    if a < b and (b, a) in where:
        print(f'{a} and {b} include each other: {at}, {where[(b, a)]}')
        found = True
sys.exit(1 if found else 0)
PY
