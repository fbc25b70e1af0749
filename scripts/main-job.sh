#!/usr/bin/env bash
# The main job: loads a preset file through the instrument's editor (its load button and file
# dialog), renders a held note of it through the Audio Unit front-end into a WAV file, and writes
# a PNG of the editor as its window shows it, at the macOS and at the Windows size; then, through
# the real Vantorel.vst3 of the windows build under wine, opens the editor's view in a host window
# on a display of its own, loads the same preset file with the load button and wine's open
# dialog (which the renderer answers from a second thread, as a user would), writes a PNG of that
# window and renders a held note into a second WAV file.
#
#   scripts/main-job.sh [PRESET_FILE]     (the welcome factory preset when none is given)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
cmake --preset native >/dev/null
cmake --build --preset native --target render_fire render_fire_2x
preset=${1:-"resources/presets/Factory/WLCM - The Hall Of Flame.vantorelpreset"}
build/native/tests/hosts/render_fire --preset "$preset" --editor build/editor.png build/fire.wav
build/native/tests/hosts/render_fire_2x --preset "$preset" --editor build/editor-2x.png
scripts/windows-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target render_fire_vst3
prefix=$PWD/build/windows/main-job-wine-prefix
cmake/wine-prefix.sh create "$prefix"
WINEPREFIX=$prefix cmake/wine-window-run.sh build/windows/tests/hosts/render_fire_vst3.exe \
  --preset "$preset" --editor build/editor-vst3.png build/fire-vst3.wav
cmake/wine-prefix.sh remove "$prefix"
