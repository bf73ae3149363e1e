#!/usr/bin/env bash
# The window reopens where it was, under a window manager that frames it (title bar, borders):
# on a private Xvfb server with openbox, the game is started three times from a settings file
# that places it, and the place written back at exit must stay the one it was started at.
# Usage: x11_window_place_check.sh RAILYARD SCRATCH. Exit 77 (skipped) without Xvfb or openbox.
set -euo pipefail
. "$(dirname "$0")/private_xvfb.sh"
game=$1
scratch=$2
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "x11_window_place_check: no $tool (apt-get install xvfb openbox)"; exit 77; }
done
rm -rf "$scratch"
mkdir -p "$scratch/railyard-rumble"
xvfb= wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_private_xvfb x11_window_place_check "$scratch"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
settings=$scratch/railyard-rumble/settings.toml
printf '[window]\nwidth = 800\nheight = 450\nx = 100\ny = 180\n' >"$settings"
places=""
for run in 1 2 3; do
  XDG_CONFIG_HOME=$scratch XDG_STATE_HOME=$scratch SDL_AUDIODRIVER=dummy \
    "$game" --frames 60 --no-vsync --no-ads --prefs "$scratch/prefs" >"$scratch/game.log" 2>&1 ||
    { cat "$scratch/game.log"; echo "x11_window_place_check: run $run failed"; exit 1; }
  place=$(awk '$1 == "x" {x = $3} $1 == "y" {y = $3} END {print x "," y}' "$settings")
  places="$places $place"
done
if [ "$places" != " 100,180 100,180 100,180" ]; then
  echo "x11_window_place_check: the window moved between starts:$places (started at 100,180)"
  exit 1
fi
echo "x11_window_place_check: the window reopened at 100,180 three times"
