#!/usr/bin/env bash
# The share of wins a new player (the demo autopilot's novice setting) gets on each level, over
# SEEDS seeds per level (200 by default), levels played side by side. Prints the table.
# Usage: bench/difficulty.sh [BUILD_DIR] [SEEDS] [--full-skill]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seeds="${2:-200}"
extra="${3:-}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target bench_difficulty_bench >/dev/null
jobs="$(nproc 2>/dev/null || echo 2)"
echo "== share of wins over $seeds seeds per level (${extra:-novice} autopilot)"
# shellcheck disable=SC2086
seq 1 10 | xargs -P "$jobs" -I{} "$build/bench/bench_difficulty_bench" --levels {}:{} \
  --seeds "1:$seeds" $extra 2>/dev/null | grep '^level' | sort -t' ' -k2 -n
