// What the desktop front end asks of the game's own components, in the game's own types: what the
// back key means now, and what to draw for scene objects that carry no Renderable (the garage's
// turntable, pickups and the checkpoint, burning cars). A renamed component, field or operation
// breaks the build here instead of silently breaking pause or drawing in the window.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.hpp"
#include "scenes/terrain_look.hpp"

namespace rr {

class Engine;
class GameObject;
class Text;

// The back step the game takes itself: a running match pauses, a paused one resumes. None: the
// screen's own buttons decide (a frozen match under a dialog, the menus).
enum class BackStep { None, Pause, Resume };

// Takes the game's own back step, if it has one now; returns which it took.
BackStep take_game_back_step(Engine& engine);

enum class MarkKind { PickupHealth, PickupMissile, Checkpoint };

struct SceneMark {
  GameObject* object;
  MarkKind kind;
};

struct SceneFire {
  GameObject* object;
  bool heavy;
};

// This frame's game objects the front end shows by their meaning in the game. Pointers are valid
// until the engine runs again.
struct SceneMarks {
  std::optional<Vec3> display_point;  // the garage's turntable, when the scene has one
  std::vector<SceneMark> marks;       // active pickups and the checkpoint, by their tags
  std::vector<SceneFire> fires;       // damaged cars' fire objects while they are shown
};

void collect_scene_marks(Engine& engine, SceneMarks& out);

// The look of the terrain the running match is played on; null outside a match (the front end
// draws its plain yard then). Valid until the engine runs again.
const TerrainLook* scene_terrain_look(Engine& engine);

// The garage's price text while the vehicle it shows is owned, which the game tells by showing
// its play control; null while that vehicle is locked and outside the garage. Valid until the
// engine runs again.
const Text* owned_vehicle_price(Engine& engine);

}  // namespace rr
