#!/usr/bin/env bash
# Opens every form of the program on a sample archive under a virtual 1366x768 display and writes
# one picture per form into build/screens/<ClassName>.png (the synchronisers' as <Program>_<ClassName>.png), to look at before landing a change.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target formshots shopshots >/dev/null
rm -rf build/screens
mkdir -p build/screens
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1366x768x24" build/tools/formshots build/screens
xvfb-run -a -s "-screen 0 1366x768x24" build/tools/shopshots build/screens
ls build/screens
