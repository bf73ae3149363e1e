#!/usr/bin/env bash
# The game's window as an X desktop sees it, on a private Xvfb server: its class (what the
# launcher's StartupWMClass matches), its icon, and its minimum size.
# Usage: x11_window_check.sh RAILYARD SCRATCH. Exit 77 (skipped) without Xvfb or xprop.
set -euo pipefail
. "$(dirname "$0")/private_xvfb.sh"
game=$1
scratch=$2
for tool in Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "x11_window_check: no $tool (apt-get install xvfb x11-utils)"; exit 77; }
done
rm -rf "$scratch"
mkdir -p "$scratch"
xvfb= game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_private_xvfb x11_window_check "$scratch"
XDG_CONFIG_HOME=$scratch XDG_STATE_HOME=$scratch SDL_AUDIODRIVER=dummy \
  "$game" --frames 100000 --no-vsync --no-ads --prefs "$scratch/prefs" >"$scratch/game.log" 2>&1 &
game_pid=$!
win=
for _ in $(seq 200); do
  win=$(xwininfo -root -tree 2>/dev/null | awk '/"Railyard Rumble"/ {print $1; exit}')
  [ -n "$win" ] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log"; echo "x11_window_check: the game ended"; exit 1; }
  sleep 0.1
done
[ -n "$win" ] || { echo "x11_window_check: no window titled Railyard Rumble"; exit 1; }
fail=0
class=$(xprop -id "$win" WM_CLASS)
case "$class" in *'"railyard"'*) ;; *) echo "WM_CLASS is not railyard: $class"; fail=1 ;; esac
# Width, height, then that many pixels, a good part of them not transparent.
icon=$(xprop -id "$win" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n')
read -r size painted < <(echo "$icon" | awk 'NR == 1 {w = $1} NR == 2 {h = $1}
  NR > 2 && $1 != 0 {n++} END {print w "x" h, n + 0}')
if [ "$size" != "64x64" ] || [ "$painted" -lt 1024 ]; then
  echo "no 64 x 64 _NET_WM_ICON with a picture: $size, $painted pixels painted"
  fail=1
fi
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
case "$hints" in *"minimum size: 640 by 360"*) ;; *) echo "no minimum size of 640 by 360: $hints"; fail=1 ;; esac
[ "$fail" = 0 ] && echo "x11_window_check: class, icon ($painted pixels) and minimum size are set"
exit "$fail"
