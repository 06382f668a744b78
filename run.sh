#!/usr/bin/env bash
# Installs what is missing, builds, lays out build/bin/ as the program folder and starts Brenvolt.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  exec xvfb-run -a build/bin/Brenvolt
fi
exec build/bin/Brenvolt
