#!/usr/bin/env bash
# Installs what is missing, builds (the benchmarks too: compiled only, bench/run.sh runs them) and runs
# every test (Qt offscreen).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON >/dev/null
cmake --build build
bash scripts/check-setup.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
