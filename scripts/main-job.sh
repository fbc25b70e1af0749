#!/usr/bin/env bash
# The main job: renders a held note of fire sound through the Audio Unit front-end and writes it
# to a WAV file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target render_fire
out=${1:-build/fire.wav}
build/native/tests/hosts/render_fire "$out"
