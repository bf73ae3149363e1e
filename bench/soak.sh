#!/usr/bin/env bash
# The long monkey soak: `railyard soak` for SEEDS seeds of MINUTES minutes of play each, JOBS runs
# at a time, then the figure: seeds, invariant failures, crashes, and how many seeds reached the
# tenth level and the game-over screen. A run that broke an invariant exits 1 and prints the
# seed, the frame and the last log lines; any other exit but 0 (a signal, a sanitizer report)
# counts as a crash. The output of every failing or crashing seed is kept in the printed folder.
# Usage: bench/soak.sh [BUILD_DIR] [SEEDS] [MINUTES] [JOBS] [FIRST_SEED]
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seeds="${2:-1000}"
minutes="${3:-10}"
jobs="${4:-$(nproc 2>/dev/null || echo 2)}"
first="${5:-1}"
bin="$build/railyard"
[ -x "$bin" ] || { echo "soak: no $bin (run make build first)"; exit 2; }
out="$(mktemp -d "${TMPDIR:-/tmp}/railyard-soak.XXXXXX")"
start=$(date +%s)
seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} sh -c \
  '"$1" soak --seed "$0" --minutes "$2" > "$3/$0.out" 2>&1; echo $? > "$3/$0.rc"' \
  {} "$bin" "$minutes" "$out"
ran=0 failures=0 crashes=0 level10=0 game_over=0 frames=0
highest=""
for rc_file in "$out"/*.rc; do
  [ -e "$rc_file" ] || continue
  seed="$(basename "$rc_file" .rc)"
  rc="$(cat "$rc_file")"
  log="$out/$seed.out"
  ran=$((ran + 1))
  summary="$(grep -m1 '^# soak seed' "$log" || true)"
  case "$summary" in *"highest level 10,"*) level10=$((level10 + 1)) ;; esac
  case "$summary" in *"game over screen yes"*) game_over=$((game_over + 1)) ;; esac
  n="$(printf '%s' "$summary" | sed -n 's/.* \([0-9]*\) frames,.*/\1/p')"
  highest="$highest $(printf '%s' "$summary" | sed -n 's/.*highest level \([0-9]*\),.*/\1/p')"
  frames=$((frames + ${n:-0}))
  case "$rc" in
    0) rm -f "$log" "$rc_file" ;;
    1) failures=$((failures + 1)); echo "seed $seed: $(grep -m1 '^soak failed' "$log")" ;;
    *) crashes=$((crashes + 1)); echo "seed $seed: exit $rc (crash), output in $log" ;;
  esac
done
echo "soak: $ran seeds x $minutes min of play, $frames frames in $(( $(date +%s) - start )) s"
echo "soak: invariant failures $failures, crashes $crashes"
echo "soak: seeds that reached level 10: $level10; the game-over screen: $game_over"
echo "soak: seeds by the highest level they played:$(printf '%s\n' $highest | sort -n | uniq -c |
  awk '{printf " level %s: %s", $2, $1}')"
[ $((failures + crashes)) -eq 0 ] && rmdir "$out" 2>/dev/null
[ $((failures + crashes)) -eq 0 ] || { echo "soak: outputs kept in $out"; exit 1; }
