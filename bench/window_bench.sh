#!/usr/bin/env bash
# The real window under Xvfb on two cores with Mesa's software rasteriser (llvmpipe, two
# threads): the level-10 match (8 AI cars) at 1280x720 for 30 s, then the median and 99th
# percentile frame and the median fps from the game's own frame log.
# Usage: bench/window_bench.sh [BUILD_DIR] [railyard options, e.g. --quality high]
# BENCH_SECONDS (30), BENCH_CORES (0,1), BENCH_THREADS (llvmpipe's, 2) and BENCH_DISPLAY (:97)
# change the run; for eight cores: BENCH_CORES=0-7 BENCH_THREADS=8. BENCH_LOG=FILE keeps the
# frame log there.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
seconds="${BENCH_SECONDS:-30}"
cores="${BENCH_CORES:-0,1}"
display="${BENCH_DISPLAY:-:97}"
threads="${BENCH_THREADS:-2}"
settle=3  # seconds of loading and the first frames, left out
for tool in Xvfb taskset timeout; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (apt-get install xvfb)"; exit 1; }
done
tmp="$(mktemp -d)"
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
# The server is ready once its socket is there.
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
sleep 0.3
DISPLAY="$display" LP_NUM_THREADS="$threads" SDL_AUDIODRIVER=dummy \
  timeout -s TERM "$((seconds + settle))" taskset -c "$cores" "$build/railyard" \
  --prefs "$tmp" --config "$tmp/settings.toml" --no-ads --no-vsync --size 1280x720 --level 10 --frame-log "$tmp/frames.log" \
  "$@" >"$tmp/out.log" 2>&1 || true
[ -s "$tmp/frames.log" ] || { echo "window_bench: no frame log"; cat "$tmp/out.log"; exit 1; }
if [ -n "${BENCH_LOG:-}" ]; then cp "$tmp/frames.log" "$BENCH_LOG"; fi
awk -v settle="$settle" '!/^#/ && $1 >= settle { print $2 }' "$tmp/frames.log" | sort -g >"$tmp/ms"
n=$(wc -l <"$tmp/ms")
[ "$n" -gt 0 ] || { echo "window_bench: no frames after ${settle} s"; exit 1; }
median=$(sed -n "$(((n + 1) / 2))p" "$tmp/ms")
p99=$(sed -n "$(((n * 99 + 99) / 100))p" "$tmp/ms")
span=$(awk -v settle="$settle" '!/^#/ && $1 >= settle { if (!seen) { a = $1; seen = 1 } b = $1 } END { print b - a }' "$tmp/frames.log")
awk -v n="$n" -v m="$median" -v p="$p99" -v s="$span" -v opts="$*" 'BEGIN {
  printf "window %s: %d frames in %.1f s, %.1f fps, median %.2f ms (%.0f fps), p99 %.2f ms\n",
         (opts == "" ? "default" : opts), n, s, (s > 0 ? (n - 1) / s : 0), m, 1000 / m, p }'
