#!/usr/bin/env bash
# Runs a Windows program that opens windows: under wine (cmake/wine-run.sh, in WINEPREFIX) on an
# Xvfb display of its own. The prefix's wine server is stopped before the display goes, so that
# the next program starts a server, and wine's desktop, on its own display. The screen holds the
# Windows editor (1000 by 960) whole.
#   wine-window-run.sh program.exe [arguments...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
run_and_stop_server() {
  local wine=/usr/lib/wine/wine64
  command -v wine64 >/dev/null 2>&1 && wine=$(command -v wine64)
  "$here/wine-run.sh" "$@"
  local status=$?
  "$(dirname "$wine")/wineserver" -k 2>/dev/null
  return $status
}
export -f run_and_stop_server
export here
export XVFB_SCREEN=1280x1024x24
exec "$here/../tests/run-under-xvfb.sh" bash -c 'run_and_stop_server "$@"' _ "$@"
