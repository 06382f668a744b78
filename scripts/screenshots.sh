#!/usr/bin/env bash
# Opens every form of the program on a sample archive under a virtual display (1366x768, the smallest
# screen the program runs on, unless a WIDTHxHEIGHT is given) and writes one picture per form into
# build/screens/<ClassName>.png (the synchronisers' as <Program>_<ClassName>.png), to look at before landing a change.
# Usage: scripts/screenshots.sh [WIDTHxHEIGHT]
set -euo pipefail
dimensione="${1:-1366x768}"
if [[ ! "$dimensione" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "usage: $0 [WIDTHxHEIGHT]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
cmake --build build --target formshots shopshots >/dev/null
rm -rf build/screens
mkdir -p build/screens
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 ${dimensione}x24" build/tools/formshots build/screens
xvfb-run -a -s "-screen 0 ${dimensione}x24" build/tools/shopshots build/screens
ls build/screens
