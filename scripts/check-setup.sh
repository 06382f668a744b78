#!/usr/bin/env bash
# Fails, naming it, when the build used a Debian package (a CMake configuration file, a library it
# linked or loads) that scripts/packages.txt neither names nor pulls in through Depends: a package
# installed by hand must not hide a missing install step.
#   bash scripts/check-setup.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "${1:-build}" <<'EOF'
import concurrent.futures
import glob
import os
import re
import subprocess
import sys

build = os.path.abspath(sys.argv[1])
source = os.getcwd()


def listed():
    names = []
    with open("scripts/packages.txt") as f:
        for line in f:
            names += line.split("#", 1)[0].split()
    return names


def outside(path):
    path = os.path.abspath(path)
    return not (path.startswith(source + "/") or path.startswith(build + "/"))


def config_files():
    files = []
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            m = re.match(r"[A-Za-z0-9_]+_DIR:PATH=(/.*)$", line.rstrip("\n"))
            if m and os.path.isdir(m.group(1)) and outside(m.group(1)):
                d = m.group(1)
                files += glob.glob(os.path.join(d, "*Config.cmake")) + glob.glob(os.path.join(d, "*-config.cmake"))
    return files


def linked_files():
    files = set()
    with open(os.path.join(build, "build.ninja")) as f:
        for line in f:
            if line.lstrip().startswith("LINK_LIBRARIES ="):
                files.update(t for t in line.split()[2:] if t.startswith("/") and outside(t))
    return files


def loaded_files():
    programs = []
    for d in ("bin", "tests"):
        for p in glob.glob(os.path.join(build, d, "*")):
            if os.path.isfile(p) and os.access(p, os.X_OK):
                with open(p, "rb") as f:
                    if f.read(4) == b"\x7fELF":
                        programs.append(p)
    if not programs:
        sys.exit(f"check-setup: no program built in {build}")
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        outs = pool.map(lambda p: subprocess.run(["ldd", p], capture_output=True, text=True).stdout, programs)
    files = set()
    for line in "".join(outs).splitlines():
        m = re.search(r"(?:=>\s*)?(/\S+)\s+\(0x", line)
        if m and outside(m.group(1)):
            files.add(m.group(1))
    return files


def spellings(path):
    # /lib and /usr/lib are one folder on Debian 12, but dpkg records each file under one of them.
    return {path, path[4:] if path.startswith("/usr/") else "/usr" + path}


def owners(files):
    # A link is owned by its own package (libfoo.so by libfoo-dev), so its target counts only when
    # no package holds the link itself.
    candidates = {f: (spellings(f), spellings(os.path.realpath(f))) for f in files}
    queries = sorted(set().union(*(a | b for a, b in candidates.values())))
    out = subprocess.run(["dpkg-query", "-S"] + queries, capture_output=True, text=True).stdout
    by_path = {}
    for line in out.splitlines():
        pkgs, _, path = line.partition(": ")
        by_path.setdefault(path, set()).update(p.strip().split(":")[0] for p in pkgs.split(","))
    found = lambda names: set().union(*(by_path.get(n, set()) for n in names))
    return {f: found(own) or found(target) for f, (own, target) in candidates.items()}


def installed():
    fmt = "${Package}\t${db:Status-Status}\t${Provides}\t${Pre-Depends}, ${Depends}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f", fmt], capture_output=True, text=True, check=True).stdout
    depends, providers = {}, {}
    for line in out.splitlines():
        name, status, provides, deps = line.split("\t")
        if status != "installed":
            continue
        groups = [[a.split()[0].split(":")[0] for a in g.split("|") if a.strip()] for g in deps.split(",")]
        depends.setdefault(name, []).extend(g for g in groups if g)
        for p in provides.split(","):
            if p.strip():
                providers.setdefault(p.split()[0], set()).add(name)
    return depends, providers


def pulled_in(roots, depends, providers):
    # Of each "a | b" the first alternative installed here is the one taken.
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        for group in depends.get(name, []):
            for alt in group:
                chosen = ({alt} if alt in depends else set()) | providers.get(alt, set())
                if chosen:
                    todo.extend(chosen)
                    break
    return seen


names = listed()
depends, providers = installed()
missing = [n for n in names if n not in depends]
if missing:
    sys.exit("check-setup: not installed, run scripts/setup.sh: " + " ".join(missing))
allowed = pulled_in(names, depends, providers)
used = config_files() + sorted(linked_files() | loaded_files())
strays, unlisted = [], {}
for path, pkgs in sorted(owners(used).items()):
    if not pkgs:
        strays.append(path)
    elif not pkgs & allowed:
        unlisted.setdefault(" or ".join(sorted(pkgs)), []).append(path)
if strays or unlisted:
    print("check-setup: the build uses what scripts/setup.sh would not install on a fresh machine:", file=sys.stderr)
    for pkg, paths in unlisted.items():
        more = f" and {len(paths) - 1} more" if len(paths) > 1 else ""
        print(f"  package {pkg} (for {paths[0]}{more}) is neither in scripts/packages.txt "
              "nor pulled in by one of its packages", file=sys.stderr)
    for path in strays:
        print(f"  {path} belongs to no Debian package", file=sys.stderr)
    sys.exit(1)
print(f"check-setup: the {len(used)} files the build used come from scripts/packages.txt")
EOF
