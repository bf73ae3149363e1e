#!/usr/bin/env bash
# The real window under Xvfb on two cores with Mesa's software rasteriser (llvmpipe, two
# threads), the X server pinned to the same cores: the level-10 match brought up to 10 AI cars
# (--rivals) at 1280x720 for 30 s, then the frames presented a second, the median and 99th
# percentile frame and the frames over 33 ms after the first second, from the game's own frame
# log; then the same for a trivial scene (bench_window_floor: a clear and a flat triangle) drawn
# in the same X server, and the match's figures as a ratio to it.
# Usage: bench/window_bench.sh [BUILD_DIR] [railyard options, e.g. --quality high]
#        bench/window_bench.sh --ab ROUNDS 'BUILD_A [options]' 'BUILD_B [options]'
# The second form runs A, B, A, B... ROUNDS times each (a shared machine drifts by a third over
# minutes, so only runs close together compare), then prints each side's median and p99 over all
# its frames and B's as a ratio to A's.
# BENCH_SECONDS (30, or 15 a run in --ab), BENCH_CORES (0,1), BENCH_THREADS (llvmpipe's, 2),
# BENCH_SIZE (1280x720), BENCH_RIVALS (10) and BENCH_DISPLAY (:97) change the run; for eight
# cores: BENCH_CORES=0-7 BENCH_THREADS=8.
# BENCH_LOG=FILE keeps the (last) frame log there.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=0
if [ "${1:-}" = "--ab" ]; then
  [ $# -eq 4 ] || { echo "usage: $0 --ab ROUNDS 'BUILD_A [options]' 'BUILD_B [options]'"; exit 2; }
  rounds="$2"
  side_a="$3"
  side_b="$4"
  [[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "window_bench: ROUNDS must be a positive count"; exit 2; }
fi
seconds="${BENCH_SECONDS:-$([ "$rounds" -gt 0 ] && echo 15 || echo 30)}"
cores="${BENCH_CORES:-0,1}"
display="${BENCH_DISPLAY:-:97}"
threads="${BENCH_THREADS:-2}"
size="${BENCH_SIZE:-1280x720}"
rivals="${BENCH_RIVALS:-10}"
[[ "$size" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "window_bench: BENCH_SIZE must be WIDTHxHEIGHT"; exit 2; }
settle=3  # seconds of loading and the first frames, left out
for tool in Xvfb taskset timeout; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (apt-get install xvfb)"; exit 1; }
done
tmp="$(mktemp -d)"
# The server draws the presented frames into its screen: its work is the window's, on its cores.
taskset -c "$cores" Xvfb "$display" -screen 0 "${size}x24" >/dev/null 2>&1 &
xvfb=$!
# Waiting for the server to end frees its display for the next run of the script.
trap 'kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
# The server is ready once its socket is there.
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
sleep 0.3
kill -0 "$xvfb" 2>/dev/null || { echo "window_bench: Xvfb could not start on $display (in use?)"; exit 1; }

# One run of BUILD with options; its frames' ms (after the settling seconds) appended to OUT and
# their time span to OUT.span.
run() {
  local out="$1" build="$2"
  shift 2
  local prefs
  prefs="$(mktemp -d -p "$tmp")"  # fresh progress each run: every run plays the same match
  DISPLAY="$display" LP_NUM_THREADS="$threads" SDL_AUDIODRIVER=dummy \
    timeout -s TERM "$((seconds + settle))" taskset -c "$cores" "$build/railyard" \
    --prefs "$prefs" --config "$prefs/settings.toml" --no-ads --no-vsync --size "$size" --level 10 \
    --rivals "$rivals" --frame-log "$prefs/frames.log" "$@" >"$prefs/out.log" 2>&1 || true
  [ -s "$prefs/frames.log" ] || { echo "window_bench: no frame log from $build"; cat "$prefs/out.log"; exit 1; }
  if [ -n "${BENCH_LOG:-}" ]; then cp "$prefs/frames.log" "$BENCH_LOG"; fi
  # The frames over 33 ms after the first second (loading and the first frames before it).
  awk '!/^#/ && $1 >= 1 && $2 > 33 { n++ } END { print n + 0 }' "$prefs/frames.log" >>"$out.slow"
  awk -v settle="$settle" '!/^#/ && $1 >= settle { print $2 }' "$prefs/frames.log" >>"$out"
  awk -v settle="$settle" '!/^#/ && $1 >= settle { if (!seen) { a = $1; seen = 1 } b = $1 }
    END { print b - a }' "$prefs/frames.log" >>"$out.span"
}

# The trivial scene in a window of the same size on the same server and cores: its frames' ms
# to OUT, their span to OUT.span.
floor() {
  local out="$1" build="$2" log
  [ -x "$build/bench/bench_window_floor" ] ||
    { echo "window_bench: $build/bench/bench_window_floor is missing (cmake --build $build --target bench_window_floor)"; exit 1; }
  log="$(mktemp -p "$tmp")"
  DISPLAY="$display" LP_NUM_THREADS="$threads" SDL_AUDIODRIVER=dummy BENCH_SIZE="$size" \
    BENCH_FLOOR_LOG="$log" taskset -c "$cores" "$build/bench/bench_window_floor" >/dev/null 2>&1 ||
    { echo "window_bench: the trivial scene did not run"; exit 1; }
  # Its first frames (the window mapping, the programs compiling) left out, as the match's are.
  awk 'NR > 60 { print $2 }' "$log" >"$out"
  awk 'NR > 60 { if (!seen) { a = $1; seen = 1 } b = $1 } END { print b - a }' "$log" >"$out.span"
}

# "frames median p99 fps" of the frames in FILE.
figures() {
  sort -g "$1" >"$1.sorted"
  local n median p99 span
  n=$(wc -l <"$1.sorted")
  [ "$n" -gt 0 ] || { echo "window_bench: no frames after ${settle} s"; exit 1; }
  median=$(sed -n "$(((n + 1) / 2))p" "$1.sorted")
  p99=$(sed -n "$(((n * 99 + 99) / 100))p" "$1.sorted")
  span=$(awk '{ s += $1 } END { print s }' "$1.span")
  echo "$n $median $p99 $(awk -v n="$n" -v s="$span" -v r="$(wc -l <"$1.span")" \
    'BEGIN { printf "%.1f", (s > 0 ? (n - r) / s : 0) }')"
}

if [ "$rounds" -eq 0 ]; then
  build="${1:-build}"
  shift || true
  run "$tmp/ms" "$build" "$@"
  floor "$tmp/floor" "$build"
  read -r n median p99 fps <<<"$(figures "$tmp/ms")"
  read -r _ fmedian fp99 ffps <<<"$(figures "$tmp/floor")"
  awk -v n="$n" -v m="$median" -v p="$p99" -v f="$fps" -v s="$(cat "$tmp/ms.span")" -v opts="$*" \
    -v slow="$(cat "$tmp/ms.slow")" -v size="$size" -v rivals="$rivals" \
    -v fm="$fmedian" -v fp="$fp99" -v ff="$ffps" 'BEGIN {
    printf "window %s %s, %d AI cars: %d frames in %.1f s, %.1f fps presented, median %.2f ms, p99 %.2f ms, %d frames over 33 ms after 1 s\n",
           (opts == "" ? "default" : opts), size, rivals, n, s, f, m, p, slow
    printf "trivial scene %s: %.1f fps presented, median %.2f ms, p99 %.2f ms\n", size, ff, fm, fp
    printf "match / trivial: fps %.3f, median %.2f\n", f / ff, m / fm }'
  exit 0
fi

read -r -a a <<<"$side_a"
read -r -a b <<<"$side_b"
for round in $(seq "$rounds"); do
  for side in a b; do
    : >"$tmp/one" && : >"$tmp/one.span" && : >"$tmp/one.slow"
    if [ "$side" = a ]; then run "$tmp/one" "${a[@]}"; else run "$tmp/one" "${b[@]}"; fi
    cat "$tmp/one" >>"$tmp/$side" && cat "$tmp/one.span" >>"$tmp/$side.span"
    read -r n median p99 fps <<<"$(figures "$tmp/one")"
    printf "round %d %s: %s fps presented, median %.2f ms, p99 %.2f ms, %d frames over 33 ms after 1 s\n" \
      "$round" "$side" "$fps" "$median" "$p99" "$(cat "$tmp/one.slow")"
  done
done
read -r na ma pa fa <<<"$(figures "$tmp/a")"
read -r nb mb pb fb <<<"$(figures "$tmp/b")"
awk -v ma="$ma" -v pa="$pa" -v fa="$fa" -v na="$na" -v mb="$mb" -v pb="$pb" -v fb="$fb" -v nb="$nb" \
  -v A="$side_a" -v B="$side_b" -v r="$rounds" 'BEGIN {
  printf "A %s: %d frames, %.1f fps presented, median %.2f ms, p99 %.2f ms\n", A, na, fa, ma, pa
  printf "B %s: %d frames, %.1f fps presented, median %.2f ms, p99 %.2f ms\n", B, nb, fb, mb, pb
  printf "B/A over %d rounds: fps %.3f, median %.3f, p99 %.3f\n", r, fb / fa, mb / ma, pb / pa }'
