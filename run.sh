#!/usr/bin/env bash
# Installs what is missing, builds Pingwick (Release, build/) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh --runtime
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINGWICK_TESTS=OFF -DPINGWICK_BENCH=OFF >/dev/null
cmake --build build --target pingwick
exec ./build/pingwick "$@"
