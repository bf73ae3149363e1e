#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/images/ from the scripts in tests/app/shots/:
# every screen (privacy question, loading bar, main menu, settings, quit question, modes, garage,
# level list, a match, a fight with the radar, arrows, a hit and a wreck, pause, both result
# dialogs and the game-over screen), and a match on each terrain of the mode screen (SandStorm,
# Frozen, MUD) at the default quality and at High (the *_high.png). Works without a
# display (SDL's offscreen driver on Mesa's llvmpipe).
# Usage: scripts/screenshots.sh [BUILD_DIR] [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
size="${2:-1280x720}"
if [ ! -x "$build/railyard" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target railyard
fi
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
mkdir -p docs/images
terrains="match_sandstorm match_frozen match_mud"
for script in tests/app/shots/*.scn; do
  name=$(basename "$script" .scn)
  case " $terrains " in
    *" $name "*)
      # The default quality (Auto, its scale settled as the window would) and High.
      "$build/railyard" --screenshot "docs/images/$name.png" --script "$script" --size "$size" \
        --quality auto >/dev/null
      "$build/railyard" --screenshot "docs/images/${name}_high.png" --script "$script" \
        --size "$size" --quality high >/dev/null
      echo "docs/images/${name}_high.png"
      ;;
    *)
      "$build/railyard" --screenshot "docs/images/$name.png" --script "$script" --size "$size" >/dev/null
      ;;
  esac
  echo "docs/images/$name.png"
done
