#!/usr/bin/env bash
# Builds everything and runs the whole test suite: plainly, then under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the run; then the tests that drive the
# plug-in from several threads at once under ThreadSanitizer (the preset builds only what they
# need), where any data race fails the run; then the macOS editor build over GNUstep and its
# tests under Xvfb; then the windows build (the VST3 module and its tests, run under wine). JOBS
# limits the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
jobs=${JOBS:-$(nproc)}
for preset in native sanitize threads mac-editor; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
echo "== windows build"
JOBS=$jobs scripts/windows-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
echo "== windows tests (under wine)"
ctest --preset windows -j "$jobs"
echo "The VST3 module: build/windows/Vantorel.vst3 (the DLL) and"
echo "build/windows/bundle/Vantorel.vst3/Contents/x86_64-win/Vantorel.vst3 (the bundle folder form)"
