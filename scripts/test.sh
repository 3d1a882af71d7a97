#!/usr/bin/env bash
# Builds everything and runs every test (unit and headless end-to-end) under ctest.
#   scripts/test.sh [ctest arguments]              the normal build in build/
#   scripts/test.sh --sanitize [ctest arguments]   everything built with AddressSanitizer and
#                                                  UndefinedBehaviorSanitizer in build-sanitize/
#   scripts/test.sh --sanitize-unit [ctest args]   the unit tests only (label "unit": no Xvfb, no end-to-end
#                                                  runs) built by clang with both sanitizers in
#                                                  build-sanitize-unit/, as CI runs them
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ] || [ "${1:-}" = "--sanitize-unit" ]; then
    mode="$1"
    shift
    bash scripts/deps.sh
    # The unit tests take the other compiler, which finds other faults; a build folder keeps the compiler
    # it was made with, so they have a folder of their own.
    folder=build-sanitize
    options=()
    if [ "$mode" = "--sanitize-unit" ]; then
        folder=build-sanitize-unit
        # Warnings fail this build too, as they do the normal one in CI.
        options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELTRANE_WERROR=ON)
        # CI has just generated the demo data of the same sources in build/: VELTRANE_DEMO_DATA_FROM=build/run
        # takes it instead of running the generator again.
        if [ -n "${VELTRANE_DEMO_DATA_FROM:-}" ]; then
            options+=("-DVELTRANE_DEMO_DATA_FROM=$(realpath "$VELTRANE_DEMO_DATA_FROM")")
        else
            options+=(-DVELTRANE_DEMO_DATA_FROM=)
        fi
    fi
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_SANITIZE=ON -DVELTRANE_BENCH=OFF \
        "${options[@]}" >/dev/null
    # Any report fails its test (or the build step that generates the demo data). Leaks are reported
    # too, except inside the system's graphics and windowing libraries (scripts/lsan.supp).
    export ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    if [ "$mode" = "--sanitize-unit" ]; then
        cmake --build "$folder" -j "$(nproc)" --target unit_tests
        cd "$folder"
        ctest --output-on-failure -j "$(nproc)" -L unit "$@"
    else
        cmake --build build-sanitize -j "$(nproc)"
        cd build-sanitize
        ctest --output-on-failure -j "$(nproc)" "$@"
    fi
    exit
fi
# Warnings fail the build here (and so in CI).
bash scripts/build.sh -DVELTRANE_WERROR=ON
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
