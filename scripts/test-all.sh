#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: plainly, then under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the run; then the macOS editor build over
# GNUstep and its tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for preset in native sanitize mac-editor; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
