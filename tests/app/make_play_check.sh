#!/usr/bin/env bash
# `make play` builds the game alone: what make would run for it names the game's target and
# nothing else, while `make build` (behind `make test`) still builds every target.
# Run as `make_play_check.sh SOURCE_DIR`.
set -euo pipefail
src=$1
play=$(make -s -n -C "$src" play BUILD=/nonexistent/build JOBS=2 2>&1)
builds=$(grep -E '^cmake --build' <<<"$play" || true)
if [ "$(wc -l <<<"$builds")" -ne 1 ] || ! grep -q -- '--target railyard$' <<<"$builds"; then
  echo "make play: expected one 'cmake --build ... --target railyard', got:"
  echo "$play"
  exit 1
fi
all=$(make -s -n -C "$src" build BUILD=/nonexistent/build JOBS=2 2>&1 | grep -E '^cmake --build')
if grep -q -- '--target' <<<"$all"; then
  echo "make build: expected every target, got: $all"
  exit 1
fi
echo "make play builds only the game"
