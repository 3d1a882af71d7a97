#!/usr/bin/env bash
# Fuzzes the game's file readers with libFuzzer (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
#   scripts/fuzz.sh                  every target, 60 seconds each
#   scripts/fuzz.sh <target> [secs]  one target ("all" for every target)
#   scripts/fuzz.sh --list           the targets
#   scripts/fuzz.sh --seed           rebuild the seed corpora from the generated demo data (build/run)
# The fuzz build lives in build-fuzz/. New interesting inputs are added to fuzz/corpus/<target>;
# a crash is written to fuzz/crashes/<target>/ (keep it there as a regression case once fixed:
# ctest's FuzzReplay.<target> replays both folders in the normal build). Extra libFuzzer flags can be
# given in FUZZ_FLAGS, e.g. FUZZ_FLAGS="-jobs=2 -workers=2".
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if ! command -v clang++ >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update && apt-get install -y --no-install-recommends clang
fi

targets=$(sed -n '/^set(VELTRANE_FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt | sed 's/set(VELTRANE_FUZZ_TARGETS//; s/)//' | tr -s ' \n' ' ')

if [ "${1:-}" = "--list" ]; then
    echo $targets
    exit 0
fi
if [ "${1:-}" = "--seed" ]; then
    exec python3 fuzz/seed_corpora.py build/run fuzz/corpus
fi

target=${1:-all}
seconds=${2:-60}
[ "$target" = "all" ] && selected=$targets || selected=$target

bash scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_FUZZ=ON \
    -DVELTRANE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target veltrane_fuzz -j "$(nproc)"

# Readers that open their files get them in a folder on tmpfs: on a disk file system every rewrite of
# a truncated file is flushed on close, and the runs would wait for the disk. A smaller quarantine than
# the sanitizer's default reuses memory sooner, so that a run does not fault in fresh pages for every
# allocation; use after free is still caught within it.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"

for t in $selected; do
    mkdir -p "fuzz/corpus/$t" "fuzz/crashes/$t"
    work=$(mktemp -d)
    echo "== $t for ${seconds}s"
    # New inputs go to a scratch folder first and are merged into the kept corpus only when they add
    # coverage, so the corpus stays small.
    set +e
    VELTRANE_FUZZ_TARGET=$t build-fuzz/fuzz/veltrane_fuzz -max_total_time="$seconds" -rss_limit_mb=2560 \
        -timeout=20 -print_final_stats=1 -artifact_prefix="$root/fuzz/crashes/$t/" ${FUZZ_FLAGS:-} \
        "$work" "fuzz/corpus/$t" 2>&1 | tee "build-fuzz/$t.log" | grep -E "^#[0-9]+ +DONE|stat::number_of_executed_units|ERROR|SUMMARY" 
    status=${PIPESTATUS[0]}
    VELTRANE_FUZZ_TARGET=$t build-fuzz/fuzz/veltrane_fuzz -merge=1 "fuzz/corpus/$t" "$work" >/dev/null 2>&1
    set -e
    rm -rf "$work"
    if [ "$status" -ne 0 ]; then
        echo "$t: finding, see build-fuzz/$t.log and fuzz/crashes/$t/" >&2
        exit "$status"
    fi
done
