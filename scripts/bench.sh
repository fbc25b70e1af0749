#!/usr/bin/env bash
# Builds the benchmarks optimised and runs every benchmark program (benchmarks/CMakeLists.txt lists
# them), passing on the arguments; not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
# Every benchmark program, each given the same arguments (for example --benchmark_repetitions=5).
mapfile -t programs <build/bench/benchmarks/benchmarks.txt
for program in "${programs[@]}"; do
  echo "== $program"
  "build/bench/benchmarks/$program" "$@"
done
