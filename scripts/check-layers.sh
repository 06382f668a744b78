#!/usr/bin/env bash
# Lists every #include that reaches a layer the including file does not stand on, that climbs (a ".."
# in its path) or that names its header through a macro, and every loop of folders that include each
# other, of any length; fails if there is any. The layers are the lines of cmake/layers.txt, the table
# the build makes its libraries from, so the check and the build are one.
# An include is written from the root (a test's own helpers from tests/, the root of the tests' headers)
# or beside the including file, and resolved as the compiler does; the tests of a folder stand on the
# folder's layer, those that drive the whole program (programma/), the helpers and the fixtures on the
# top, as do the programs but the report runner. tests/layers holds the build's probes, wrong on purpose:
# tests/layers/rifiuta.sh runs this check on a tree of its own holding them. What the compiler opened,
# however an include is spelt, is checked by scripts/check-layers-deps.sh after the build.
#   bash scripts/check-layers.sh [source folder]
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"
exec python3 -B - "$scripts" <<'PY'
import os, re, sys
sys.path.insert(0, sys.argv[1])
from layers_table import Layers

table = Layers()
owner_of, layer_of_test, reaches = table.owner_of, table.layer_of_test, table.reaches
owners = table.owners

roots = sorted({o[0].split('/')[0] for o in owners} | {'tests'})
include = re.compile(r'^\s*#\s*include\b\s*(.*)')
named = re.compile(r'(["<])([^">]*)[">]')
found = False
edges = {}

def refuse(message):
    global found
    print(message)
    found = True

for root in roots:
    for folder, subfolders, files in os.walk(root):
        if folder == 'tests':
            subfolders[:] = [s for s in subfolders if s != 'layers']
        for f in sorted(files):
            if not f.endswith(('.h', '.cpp', '.inc')):
                continue
            path = os.path.join(folder, f)
            test = root == 'tests'
            mine_folder, mine = (None, layer_of_test(path)) if test else owner_of(path)
            if test and f.endswith('.h') and os.path.isfile(path[len('tests/'):]):
                refuse(f'{path}: has the name of {path[len("tests/"):]}, which a test including it would find instead')
            with open(path, encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    at = f'{path}:{number}'
                    n = named.match(m.group(1))
                    if not n:
                        refuse(f'{at}: includes through a macro ({m.group(1).strip()}): write the header\'s path')
                        continue
                    kind, header = n.groups()
                    if '..' in header.split('/'):
                        refuse(f'{at}: includes {header}, climbing with "..": write it from the root')
                        continue
                    tries = ([os.path.join(folder, header)] if kind == '"' else []) \
                        + (['tests/' + header] if test else []) + [header]
                    target = next((os.path.normpath(t) for t in tries if os.path.isfile(t)), None)
                    if target is None:
                        continue
                    their_folder, theirs = owner_of(target)
                    if mine and theirs and theirs not in reaches[mine]:
                        refuse(f'{at}: includes {target} ({mine} does not stand on {theirs})')
                    if mine_folder and their_folder and mine_folder != their_folder:
                        edges.setdefault(mine_folder, {}).setdefault(their_folder, f'{at} ({target})')

# Folders that include each other, however long the way round: the strongly connected groups of the
# graph of folders, each shown by one loop through it.
index, low, stack, on_stack, groups = {}, {}, [], set(), []
def connect(v):
    index[v] = low[v] = len(index)
    stack.append(v)
    on_stack.add(v)
    for w in sorted(edges.get(v, {})):
        if w not in index:
            connect(w)
            low[v] = min(low[v], low[w])
        elif w in on_stack:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop()
            on_stack.discard(w)
            group.append(w)
            if w == v:
                break
        if len(group) > 1:
            groups.append(set(group))
for v in sorted(edges):
    if v not in index:
        connect(v)

def loop_through(group):
    start = min(group)
    way, seen = [start], {start}
    def walk(v):
        for w in sorted(edges.get(v, {})):
            if w == start:
                return True
            if w in group and w not in seen:
                seen.add(w)
                way.append(w)
                if walk(w):
                    return True
                way.pop()
        return False
    walk(start)
    return way

for group in sorted(groups, key=min):
    way = loop_through(group)
    steps = list(zip(way, way[1:] + way[:1]))
    refuse(f'{" -> ".join(way + way[:1])} include each other in a loop: '
           + ', '.join(edges[a][b] for a, b in steps))
sys.exit(1 if found else 0)
PY
