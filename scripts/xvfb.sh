#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own and ends the server with it:
#   scripts/xvfb.sh [--screen WIDTHxHEIGHTxDEPTH, 1280x1024x24] command [arguments]
# The server chooses a free display number itself and reports it once it accepts connections
# (-displayfd), so runs started side by side never pick the same one, which `xvfb-run -a` (look for
# a free number, then start a server on it) does now and then. The exit code is the command's.
set -u
screen=1280x1024x24
if [ "${1:-}" = "--screen" ]; then
    screen=$2
    shift 2
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 [--screen WIDTHxHEIGHTxDEPTH] command [arguments]" >&2
    exit 2
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-xvfb-XXXXXX") || exit 2
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$folder"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# Opening the pipe for writing waits for the reader below; the server writes the number, or closes the
# pipe without one when it fails to start.
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" </dev/null >"$folder/log" 2>&1 &
server=$!
display=
read -r display <"$folder/display"
if [ -z "$display" ]; then
    echo "$0: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 2
fi
DISPLAY=":$display" "$@"
