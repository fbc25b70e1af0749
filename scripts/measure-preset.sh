#!/usr/bin/env bash
# Renders a preset file with the main job's renderer and measures it with sox: the statistics of
# the held part (one to three seconds) and a spectrogram of the whole note.
#
#   scripts/measure-preset.sh PRESET_FILE [OUTPUT_PREFIX]
#
# Writes OUTPUT_PREFIX.wav and OUTPUT_PREFIX.png (build/measured by default). Installs Debian's
# sox when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { sed -n '2,8p' "$0"; exit 2; }
preset=$1
out=${2:-build/measured}
if ! command -v sox >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends sox >/dev/null
fi
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target render_fire >/dev/null
build/native/tests/hosts/render_fire --preset "$preset" "$out.wav"
echo "== held part, both channels mixed"
sox "$out.wav" -n trim 1 2 remix 1,2 stat 2>&1 | grep -v "^sox WARN"
sox "$out.wav" -n remix 1 spectrogram -z 90 -t "$(basename "$preset")" -o "$out.png" 2>/dev/null
echo "wrote $out.png"
