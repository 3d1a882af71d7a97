#!/usr/bin/env bash
# Configures and builds everything (engine, game, tools, tests, demo data) into build/.
#   scripts/build.sh [cmake -D options]   e.g. -DVELTRANE_WERROR=ON; options stay in build/ until changed
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
