#!/usr/bin/env bash
# Only the platform layer talks to SDL and OpenGL: no other source includes their headers and no
# other library links them. Test and benchmark programs that measure against SDL itself are allowed.
set -euo pipefail
cd "$(dirname "$0")/.."
allowed='^(tessel/platform/|tests/frame/event_translator_test\.cpp|tests/desktop/window_test\.cpp|bench/sprite_batch/)'
status=0
includes=$(git ls-files '*.cpp' '*.h' | grep -vE "$allowed" |
    xargs grep -lE '#[[:space:]]*include[[:space:]]*[<"](SDL[^">]*|GL/[^">]*|epoxy/[^">]*)[">]' || true)
if [ -n "$includes" ]; then
    echo "SDL or GL headers included outside tessel/platform:"
    echo "$includes"
    status=1
fi
links=$(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' | grep -vE "$allowed" |
    xargs grep -lE 'SDL2|EPOXY|OpenGL::' || true)
if [ -n "$links" ]; then
    echo "SDL or GL linked outside tessel/platform:"
    echo "$links"
    status=1
fi
[ $status -eq 0 ] && echo "platform boundary kept"
exit $status
