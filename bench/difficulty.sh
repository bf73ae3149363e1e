#!/usr/bin/env bash
# The share of wins a new player gets on each level, over SEEDS seeds per level (200 by default),
# twice: for the new-player model that plays from what the screen shows (--screen), and beside it
# for the demo autopilot's novice setting (which knows every position and aims true); and how the
# other matches were lost: wrecked (by a
# rival's ram, by the train, by anything else) or out of time (with the share of the level's
# rivals wrecked by then), and how much of the rivals' damage they did to one another. Seed ranges run side by side in at most JOBS processes (6 by default,
# never more: the machine is shared). Prints the table.
# One table per terrain of the mode screen, the plain yard's first: the grounds hold the cars
# differently, the rivals' as well as the player's.
# Usage: bench/difficulty.sh [BUILD_DIR] [SEEDS] [--full-skill | --screen] [LEVELS, e.g. 1:10]
#   (naming --full-skill or --screen prints that autopilot's table only)
#   JOBS=N        processes side by side (1..6)
#   MATCHES=FILE  also keep every match's line in FILE
#   TERRAINS="Yard SandStorm Frozen MUD"  the terrains to play (the default: all four)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seeds="${2:-200}"
extra="${3:-}"
levels="${4:-1:10}"
jobs="${JOBS:-6}"
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
[ "$jobs" -le 6 ] || jobs=6
chunk=$(((seeds + 3) / 4))
[ "$chunk" -ge 1 ] || chunk=1
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target bench_difficulty_bench >/dev/null
matches="$(mktemp)"
trap 'rm -f "$matches"' EXIT
[ -z "${MATCHES:-}" ] || : >"$MATCHES"
table() {
pilot="$1"
terrain="$2"
mode_arg=""
[ "$terrain" = "Yard" ] || mode_arg="--mode $terrain"
first="${levels%%:*}"
last="${levels##*:}"
# The longest levels first, so the last process to finish is not the slowest.
for level in $(seq "$last" -1 "$first"); do
  for ((a = 1; a <= seeds; a += chunk)); do
    b=$((a + chunk - 1))
    [ "$b" -le "$seeds" ] || b="$seeds"
    echo "$level $a $b"
  done
done | xargs -P "$jobs" -L 1 bash -c \
  '"$0" --levels "$1:$1" --seeds "$2:$3" '"$pilot $mode_arg"' 2>/dev/null | grep "^match "' \
  "$build/bench/bench_difficulty_bench" >"$matches"
[ -z "${MATCHES:-}" ] || cat "$matches" >>"$MATCHES"
echo "== $terrain: share of wins over $seeds seeds per level (${pilot:-novice} autopilot)"
awk '
  {
    for (i = 2; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
    l = f["level"]; n[l]++; r = f["result"]; h = f["how"]
    split(f["kills"], k, "/"); rivals[l] = k[2]
    if (r == "won") { won[l]++; if (h == "kills") by_kills[l]++; else by_cps[l]++ }
    else if (r == "wrecked") {
      wrecked[l]++; wreck[l, h]++; wreck_s[l] += f["seconds"]
      if (f["by"] != "-") { who[l, f["by"]]++; if (who[l, f["by"]] > top_n[l]) { top_n[l] = who[l, f["by"]]; top[l] = f["by"] } }
    } else if (r == "time_up") { time_up[l]++; share[l] += k[1] / (k[2] > 0 ? k[2] : 1) }
    else unfinished[l]++
    rams[l] += f["rams_taken"]; rr[l] += f["rival_on_rival"]; rd[l] += f["rival_damage"]
  }
  END {
    printf "%-5s %6s %5s %5s | %6s %6s | %7s %5s %5s %5s %7s %-18s | %7s %10s | %9s %11s %5s\n", \
      "level", "rivals", "won", "won%", "kills", "checkp", "wrecked", "ram", "train", "other", \
      "at s", "most by", "time up", "rivals out", "rams/game", "rival-rival", "unfin"
    for (l = 1; l <= 10; ++l) {
      if (!(l in n)) continue
      printf "%-5d %6d %5d %4.0f%% | %6d %6d | %7d %5d %5d %5d %7s %-18s | %7d %10s | %9.1f %11s %5d\n", \
        l, rivals[l], won[l], 100 * won[l] / n[l], by_kills[l], by_cps[l], wrecked[l], \
        wreck[l, "ram"], wreck[l, "train"], wreck[l, "other"], \
        wrecked[l] ? sprintf("%.0f", wreck_s[l] / wrecked[l]) : "-", (l in top) ? top[l] : "-", \
        time_up[l], time_up[l] ? sprintf("%.0f%%", 100 * share[l] / time_up[l]) : "-", \
        rams[l] / n[l], rd[l] ? sprintf("%.0f%%", 100 * rr[l] / rd[l]) : "-", unfinished[l]
    }
    print "won: by wrecking every rival / by the checkpoints; wrecked: by whose blow, mean match second,"
    print "the rival car that wrecked the player most; rivals out: mean share of the rivals wrecked when"
    print "the time ran out; rams/game: rival rams that hurt the player, per match; rival-rival: the"
    print "share of the damage the rivals took that came from other rivals\x27 rams (the rest: the player, the train)"
  }' "$matches"
}
for terrain in ${TERRAINS:-Yard SandStorm Frozen MUD}; do
  if [ -n "$extra" ]; then
    table "$extra" "$terrain"
  else
    table --screen "$terrain"
    echo
    table "" "$terrain"
  fi
  echo
done
