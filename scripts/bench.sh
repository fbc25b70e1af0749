#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
# Every benchmark program, each given the same arguments (for example --benchmark_repetitions=5).
for program in build/bench/benchmarks/*_benchmarks*; do
  [[ -x "$program" && -f "$program" ]] || continue
  echo "== ${program##*/}"
  "$program" "$@"
done
