#!/usr/bin/env bash
# The wine prefix of one ctest run of the windows build:
#   wine-prefix.sh create DIR   a fresh prefix in DIR (an old one there is removed first)
#   wine-prefix.sh remove DIR   stops its wine server and removes it
# A new prefix never offers to install Mono or Gecko; wine's own messages are kept quiet.
set -euo pipefail
action=$1
dir=$2
wine=/usr/lib/wine/wine64
command -v wine64 >/dev/null 2>&1 && wine=$(command -v wine64)
wineserver=$(dirname "$wine")/wineserver
export WINEPREFIX=$dir WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

stop_server() {
  [ -d "$dir" ] && "$wineserver" -k >/dev/null 2>&1 || true
}

case $action in
  create)
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir"
    # wine reports its 32-bit half missing on a 64-bit-only machine; that is expected.
    "$wine" wineboot --init >/dev/null 2>&1
    # No server may outlive the set-up: one started without a display breaks later windows.
    "$wineserver" -w
    [ -f "$dir/system.reg" ] || { echo "wine-prefix: no prefix was made in $dir" >&2; exit 1; }
    ;;
  remove)
    stop_server
    rm -rf "$dir"
    ;;
  *)
    echo "usage: wine-prefix.sh create|remove DIR" >&2
    exit 2
    ;;
esac
