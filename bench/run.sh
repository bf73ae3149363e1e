#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs every bench_* binary, printing its figures.
# Usage: bench/run.sh [BUILD_DIR] [extra Google Benchmark flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(find bench -maxdepth 1 -name '*.cpp' -printf 'bench_%f\n' | sed 's/\.cpp$//' | sort)
[ -n "$targets" ] || { echo "bench: no benchmarks under bench/"; exit 0; }
# shellcheck disable=SC2086
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target $targets
for name in $targets; do
  echo "== $name"
  "$build/bench/$name" --benchmark_counters_tabular=true "$@"
done
