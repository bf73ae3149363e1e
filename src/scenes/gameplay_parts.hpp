// The pieces the gameplay scene builder puts together, each built from its data: the arena with
// its marker groups, the car templates, and the HUD with its panels and dialogs.
#pragma once

#include <vector>

#include "hud/hud_layout.hpp"
#include "match/arena_layout.hpp"
#include "match/car_catalog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenes/level_props.hpp"
#include "scenes/terrain.hpp"

namespace rr {

class UIManager_687;
class LevelCompleteDialog_687;
class LevelFailedDialog_687;

namespace gameplay {

// The start of the log line of a fault in the match's data.
inline constexpr const char* kConfigErrorPrefix = "GamePlay_687: configuration error: ";
// The sprite of every health bar, the player's and the rivals'.
inline constexpr const char* kBarSprite = "bar";

struct ArenaObjects {
  std::vector<ObjectRef> ai_spawn_points;
  ObjectRef player_start;
  std::vector<ObjectRef> checkpoint_places;
  ObjectRef ground;
};

// The ground, walls, ramps, obstacles and tracks, and the marker groups of gameplay_layout.hpp.
ArenaObjects build_arena(Engine& engine, const ArenaLayout& layout);

// The terrain over the arena: the floor's surface and colour, its patches (each a thin collider
// with its GroundSurface), the mounds by the edges, and the "Terrain" object the look is read from.
void build_terrain(Engine& engine, const Terrain& terrain, ObjectRef ground);

// The level's railyard props under a "Props" object, each with its look and its solid parts.
void build_props(Engine& engine, const std::vector<LevelProp>& props);

// A car of the vehicle package carrying the match's health, fires, wreck and paint: AI-driven and
// tagged "Rival" with a bar of its own, or the player's (tagged when it is spawned).
Template make_rival_template(const CarSpec& car);
Template make_player_car_template(const CarSpec& car);

struct HudObjects {
  Ref<UIManager_687> hud;
  Ref<LevelCompleteDialog_687> complete;
  Ref<LevelFailedDialog_687> failed;
  ObjectRef success_store;
  ObjectRef fail_store;
  Ref<Text> clock_text;
  Ref<Text> checkpoint_text;
};

// The HUD canvas with every widget of the layout, the pause menu, the two result panels with
// their dialogs, and the buttons bound to their operations.
HudObjects build_hud(Engine& engine, const HudLayout& layout);

}  // namespace gameplay
}  // namespace rr
