#!/usr/bin/env bash
# The style gate: 'format' checks every C++ file against .clang-format, 'tidy <build dir>' runs the
# .clang-tidy profile over the engine, game, program and tool sources with the build's compile commands.
# Both print the offending places and exit non-zero when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
case "$mode" in
format)
    bad=0
    while IFS= read -r f; do
        if ! clang-format --style=file "$f" | cmp -s - "$f"; then
            echo "not formatted: $f"
            bad=1
        fi
    done < <(git ls-files '*.cpp' '*.h')
    [ $bad -eq 0 ] && echo "every source file is formatted"
    exit $bad
    ;;
tidy)
    build=${2:?usage: lint.sh tidy <build dir>}
    [ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build"; exit 1; }
    # The profile alone decides what is reported: a build with warnings as errors would otherwise turn
    # clang's own compiler warnings, which the profile leaves out, into errors here.
    git ls-files 'tessel/*.cpp' 'game/*.cpp' 'app/*.cpp' 'tools/*.cpp' |
        xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet --extra-arg=-Wno-error 2>/dev/null \
            > "$build/clang-tidy.log" || true
    if grep -q "error:\|warning:" "$build/clang-tidy.log"; then
        grep -A3 "error:\|warning:" "$build/clang-tidy.log"
        exit 1
    fi
    echo "clang-tidy found nothing"
    ;;
*)
    echo "usage: lint.sh format | tidy <build dir>" >&2
    exit 2
    ;;
esac
