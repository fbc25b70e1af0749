#!/usr/bin/env bash
# Runs a test program on a display of its own: a new Xvfb server on the first free display
# number, stopped when the program ends. Tests may run in parallel, each with its own server.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo"
# GNUstep keeps its defaults under the home folder: a fresh one per run keeps runs independent.
home=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"; rm -rf "$home"' EXIT
DISPLAY=":$display" HOME="$home" GNUSTEP_USER_ROOT="$home/GNUstep" "$@"
