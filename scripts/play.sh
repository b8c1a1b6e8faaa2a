#!/usr/bin/env bash
# Installs what is missing, builds the game and its resources, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORV_TESTS=OFF -DDORV_BENCH=OFF
cmake --build "$BUILD" -j "$(nproc)"
exec "$BUILD/app/dorv_runel" "$@"
