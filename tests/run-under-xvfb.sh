#!/usr/bin/env bash
# Runs a test program on a display of its own: a new Xvfb server on the first free display
# number, stopped when the program ends. Tests may run in parallel, each with its own server, its
# own home folder, where GNUstep keeps its defaults, and its own GNUstep daemons. XVFB_SCREEN
# sets the screen's size and depth (default 1024x768x24).
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
home=$(mktemp -d)

# GNUstep starts its notification and pasteboard servers as daemons when a program needs them;
# those of this run (they carry its home folder) go with it.
stop_daemons() {
  local proc
  for proc in /proc/[0-9]*; do
    case "$(cat "$proc/comm" 2>/dev/null)" in
      gdnc | gpbs)
        if { tr "\0" "\n" <"$proc/environ"; } 2>/dev/null | grep -qx "HOME=$home"; then
          kill "${proc#/proc/}" 2>/dev/null || true
        fi
        ;;
    esac
  done
}

Xvfb -displayfd 5 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 5>"$fifo" 2>/dev/null &
server=$!
trap 'stop_daemons; kill "$server" 2>/dev/null || true; rm -rf "$fifo" "$home"' EXIT
read -r -t 20 display <"$fifo"
# Programs find the daemons by name through files under GNUstep's temporary folder (TEMP): with a
# folder of its own, a run never talks to the daemons of another run, which stop when that one
# ends.
mkdir "$home/tmp"
DISPLAY=":$display" HOME="$home" GNUSTEP_USER_ROOT="$home/GNUstep" TEMP="$home/tmp" "$@"
