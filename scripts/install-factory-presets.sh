#!/usr/bin/env bash
# Installs the six factory presets into the preset library's "Factory" folder, where the preset
# menu and the arrows find them (the plug-in itself creates no folder and writes no factory file).
#
#   scripts/install-factory-presets.sh [BASE]
#
# BASE is the folder the library lies below: /Users/Shared on macOS, the public Documents folder
# on Windows, and in the native build the macOS stand-in's shared folder below its root
# ($VANTOREL_MACOS_ROOT, or /tmp/vantorel-macos-root).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)/resources/presets/Factory"
if [ $# -ge 1 ]; then
  base=$1
else
  case "$(uname -s)" in
    Darwin) base=/Users/Shared ;;
    MINGW* | MSYS* | CYGWIN*) base="${PUBLIC:-C:/Users/Public}/Documents" ;;
    *) base="${VANTOREL_MACOS_ROOT:-/tmp/vantorel-macos-root}/Users/Shared" ;;
  esac
fi
dest="$base/TavoAudio/Vantorel/Presets/Factory"
mkdir -p "$dest"
cp "$source_dir"/*.vantorelpreset "$dest/"
echo "installed the factory presets into $dest"
