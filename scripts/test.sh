#!/usr/bin/env bash
# Builds everything and runs every test (unit and headless end-to-end) under ctest.
#   scripts/test.sh [ctest arguments]              the normal build in build/
#   scripts/test.sh --sanitize [ctest arguments]   everything built with AddressSanitizer and
#                                                  UndefinedBehaviorSanitizer in build-sanitize/
#   scripts/test.sh --sanitize-unit [ctest args]   the same build of the unit tests only (label "unit":
#                                                  no Xvfb, no end-to-end runs), as CI runs them
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ] || [ "${1:-}" = "--sanitize-unit" ]; then
    mode="$1"
    shift
    bash scripts/deps.sh
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_SANITIZE=ON -DVELTRANE_BENCH=OFF \
        >/dev/null
    # Any report fails its test (or the build step that generates the demo data). Leaks are reported
    # too, except inside the system's graphics and windowing libraries (scripts/lsan.supp).
    export ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    if [ "$mode" = "--sanitize-unit" ]; then
        cmake --build build-sanitize -j "$(nproc)" --target unit_tests
        cd build-sanitize
        ctest --output-on-failure -j "$(nproc)" -L unit "$@"
    else
        cmake --build build-sanitize -j "$(nproc)"
        cd build-sanitize
        ctest --output-on-failure -j "$(nproc)" "$@"
    fi
    exit
fi
bash scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
