#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
build/bench/benchmarks/engine_benchmarks "$@"
