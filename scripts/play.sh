#!/usr/bin/env bash
# Builds everything and starts the game from its game folder; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/run/veltrane "$@"
