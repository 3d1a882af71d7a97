#!/usr/bin/env bash
# The long soak: seeded random input through the real game under Xvfb, checking that it never crashes
# or raises an error and that its resident memory after the warm-up grows by less than 5%. Two parts
# of the given frames each: runs from every starting point (the front end, stages with their scenes
# and minigames, the office) with the cheats on, then one long run from the front end whose memory
# is judged.
#   scripts/soak.sh [frames, 20000] [seed, 1] [build folder, build]
# With build-sanitize (scripts/test.sh --sanitize makes it) the game runs under the sanitizers; their
# quarantine is kept small so that it does not count as growth.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-20000}
seed=${2:-1}
build=${3:-build}
cmake --build "$build" --target veltrane_soak veltrane demo_data -j "$(nproc)"
export ASAN_OPTIONS="quarantine_size_mb=16:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
"$build/tests/veltrane_soak" "$build/run/veltrane" --frames "$frames" --seed "$seed"
"$build/tests/veltrane_soak" "$build/run/veltrane" --frames "$frames" --seed "$seed" --memory-check
