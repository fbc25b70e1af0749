#!/usr/bin/env bash
# Runs a Windows program under wine64 for ctest (the windows build's CMAKE_CROSSCOMPILING_EMULATOR):
# wine-run.sh program.exe [arguments...]
# The prefix is WINEPREFIX when it is set (ctest gives every test of a run the prefix its setup
# made), else a new one that is removed afterwards. Wine's own messages are kept quiet, and a new
# prefix never offers to install Mono or Gecko.
set -uo pipefail
wine=/usr/lib/wine/wine64
command -v wine64 >/dev/null 2>&1 && wine=$(command -v wine64)
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree=;mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
temporary=""
if [ -z "${WINEPREFIX:-}" ]; then
  temporary=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-wine.XXXXXX")
  export WINEPREFIX=$temporary
fi
"$wine" "$@"
status=$?
if [ -n "$temporary" ]; then
  "$(dirname "$wine")/wineserver" -k 2>/dev/null
  rm -rf "$temporary"
fi
exit $status
