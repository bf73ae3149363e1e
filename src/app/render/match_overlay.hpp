// What the desktop draws over the match's HUD so that a new player can find the rivals and see
// every hit: a radar of the arena under the health bar (the player's car and heading, rivals,
// pickups, the checkpoint, the train and its track), arrows at the screen's edge toward rivals
// out of view (nearest first, with their distance), a health bar over each rival, hit numbers
// and markers, a flash on a car that was hit and at the screen's edges when the player is,
// messages ("rival wrecked", "+health", "missiles reloaded"), the train's warning, a beacon over
// the checkpoint, the objective beside TARGET, the current weapon and its ammunition beside
// FIRE, the reason on the failed dialog and the rival count and objective on each level tile.
// It reads the match through the match watch and the HUD's laid-out widgets; it changes nothing.
#pragma once

#include <optional>
#include <vector>

#include "app/render/match_watch.hpp"
#include "app/render/view_camera.hpp"
#include "app/ui/ui_batch.hpp"
#include "app/ui/ui_layout.hpp"

namespace rr::app {

class MatchOverlay {
 public:
  struct Frame {
    const MatchWatch& watch;
    std::optional<CameraPose> view;
    const std::vector<UiNode>& nodes;
    PixelRect area;  // the game's part of the window
    int width = 0, height = 0;
    double time = 0;  // unscaled seconds, for blinking
  };
  void draw(Engine& engine, const Frame& f, UiBatch& batch);

  // Where the radar sits in the game's area (under the health bar when there is one).
  static PixelRect radar_rect(const std::vector<UiNode>& nodes, const PixelRect& area);

 private:
  void radar(const Frame& f, UiBatch& b, const PixelRect& r);
  void world_marks(const Frame& f, UiBatch& b);
  void hud_texts(Engine& engine, const Frame& f, UiBatch& b);
  void level_tiles(const Frame& f, UiBatch& b);
};

}  // namespace rr::app
