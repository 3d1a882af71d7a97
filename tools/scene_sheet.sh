#!/usr/bin/env bash
# The hidden-object scenes for review: every scene of the demo put together from its items data and
# pictures, searchable things outlined in red, click-swallowing pieces in blue, on one contact sheet.
#   tools/scene_sheet.sh [build folder] [out.png]
# Writes the sheet (default <build>/review/scenes.png) and every scene at full size beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/review/scenes.png}"
cmake --build "$build" --target contact_sheet demo_data -j 2 >/dev/null
mkdir -p "$(dirname "$out")/scenes"
"$build/tools/contentgen/contact_sheet" "$build/run" "$out" --scenes "$(dirname "$out")/scenes"
echo "$out"
