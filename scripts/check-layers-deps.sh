#!/usr/bin/env bash
# Lists every object of the build that opened a header outside its layer's reach, from what the
# compiler recorded (Ninja's dependency log), however the include was spelt: a header of a layer it does
# not stand on, or one of Qt Widgets or Qt PrintSupport in a layer without widgets; fails if there is
# any. scripts/check-layers.sh reads the sources and says more on the common cases; this one sees what
# a reading misses (a byte-order mark, a comment before the "#", a digraph, a line splice, a header of any
# name), any path the include folders let through and the headers of a precompiled header reused.
# An object's layer is its library's; a folder's tests stand on the folder's layer, a program on its
# folder's; the tests that drive the whole program, the fixtures, helpers and benchmarks are not checked.
# What is not built is not checked: run it after the build (ctest does). tests/layers/rifiuta_compilati.sh
# runs it on a small build of its own holding the spellings it must refuse.
#   bash scripts/check-layers-deps.sh <build folder> [source folder]
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
exec python3 -B - "$scripts" "$1" "${2:-$scripts/..}" <<'PY'
import os, re, subprocess, sys
sys.path.insert(0, sys.argv[1])
from layers_table import Layers

build, source = (os.path.realpath(p) for p in sys.argv[2:4])
table = Layers(source)

cache = {}
if os.path.isfile(os.path.join(build, 'CMakeCache.txt')):
    for line in open(os.path.join(build, 'CMakeCache.txt'), encoding='utf-8', errors='replace'):
        m = re.match(r'(CMAKE_GENERATOR|CMAKE_MAKE_PROGRAM):[A-Z]+=(.*)', line)
        if m:
            cache[m.group(1)] = m.group(2).strip()
if cache.get('CMAKE_GENERATOR') != 'Ninja':
    sys.exit(f'{build}: not a build made with Ninja, whose dependency log this check reads')

def ninja(*tool):
    return subprocess.run([cache.get('CMAKE_MAKE_PROGRAM') or 'ninja', '-t', *tool], cwd=build,
                          check=True, capture_output=True, text=True).stdout

# Widgets start at the controls: the layers without them are those that do not stand on it.
CONTROLS = 'brenvolt_controls'
if CONTROLS not in table.layers:
    sys.exit(f'cmake/layers.txt has no {CONTROLS}: which layers have widgets is not known')
widgets = {n for n in table.order if CONTROLS in table.reaches[n]}
def widgets_header(path):
    return any(p == 'QtPrintSupport' or (p.startswith('Qt') and p.endswith('Widgets')) for p in path.split('/'))

# A folder's tests are built as test_<folder, "/" as "_">.
tests = {'test_' + d.replace('/', '_'): n for d, own, n in table.owners}
target = re.compile(r'(?:^|/)CMakeFiles/([^/]+)\.dir/')

def layer_of(obj, compiled):
    m = target.search(obj)
    if m and m.group(1) in table.layers:
        return m.group(1)
    if m and m.group(1) in tests:
        return tests[m.group(1)]
    return table.owner_of(os.path.relpath(os.path.join(build, compiled), source))[1] if compiled else None

# A header as the check sees it: its path in the source folder and its layer, however it was found (a
# staged link, a "..", beside the file), or, outside the sources and the build folder's generated
# files, whether it is Qt's widgets.
seen = {}
def header(path):
    if path not in seen:
        real = os.path.realpath(os.path.join(build, path))
        inside = lambda root: real.startswith(root + os.sep)
        if inside(build):
            seen[path] = (path, None, False)
        elif inside(source):
            rel = os.path.relpath(real, source)
            seen[path] = (rel, table.owner_of(rel)[1], False)
        else:
            seen[path] = (path, None, widgets_header(path))
    return seen[path]

entries, obj = {}, None
for line in ninja('deps').splitlines():
    if line.startswith((' ', '\t')):
        entries[obj].append(line.strip())
    elif ': #deps ' in line:
        obj = line.split(': #deps ', 1)[0]
        entries[obj] = []
if not entries:
    sys.exit(f'{build}: Ninja\'s dependency log holds no object: build first')

# An object built on a precompiled header opened what that header did, which its own record leaves out.
built_on = re.compile(r'build (\S+): \S+ [^|]*\| ([^|]*)')
for line in open(os.path.join(build, 'build.ninja'), encoding='utf-8', errors='replace'):
    m = built_on.match(line)
    if m and m.group(1) in entries and not m.group(1).endswith('.gch'):
        for pch in m.group(2).split():
            if pch.endswith('.gch'):
                entries[m.group(1)] += entries.get(pch, [])

found = False
for obj in sorted(entries):
    deps = entries[obj]
    mine = layer_of(obj, deps[0] if deps else None)
    if mine is None:
        continue
    refused = []
    for dep in deps:
        shown, theirs, qt_widgets = header(dep)
        if theirs and theirs not in table.reaches[mine]:
            refused.append(f'{shown} ({mine} does not stand on {theirs})')
        elif qt_widgets and mine not in widgets:
            refused.append(f'{shown} ({mine} has no widgets)')
    if refused:
        found = True
        more = f'; {len(refused) - 1} more after it' if len(refused) > 1 else ''
        print(f'{obj}: opened {refused[0]}{more}')
sys.exit(1 if found else 0)
PY
