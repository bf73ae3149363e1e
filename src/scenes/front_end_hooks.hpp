// What the desktop front end asks of the game's own components, in the game's own types: what the
// back key means now, what to draw for scene objects that carry no Renderable (the garage's
// turntable, pickups and the checkpoint, burning cars), what the running match looks like now
// and what it told this frame (events/match_events.hpp), and what each level's tile says. A
// renamed component, field or operation breaks the build here instead of silently breaking pause
// or drawing in the window. The front end includes this and the platform layer, nothing of the
// game's own folders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/arena_plan.hpp"
#include "events/match_events.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"
#include "scenes/terrain_look.hpp"

namespace rr {

class Engine;
class GameObject;
class PreferenceStore;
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
  // Rams the match told since the last collect: where the two cars met, and the health lost.
  struct Ram {
    Vec3 where;
    int amount = 0;
  };
  std::vector<Ram> rams;
  uint64_t events_frame = 0;  // the publication the rams were read from
};

// Fills `out` for this frame; the rams only once per publication of the match's records.
void collect_scene_marks(Engine& engine, SceneMarks& out);

// The look of the terrain the running match is played on; null outside a match (the front end
// draws its plain yard then). Valid until the engine runs again.
const TerrainLook* scene_terrain_look(Engine& engine);

// A wheel of a car on the ground this frame: where it touches, how fast its car goes and how far
// the tyre slides (skid marks), and what the ground there throws up.
struct WheelTrace {
  uint64_t key;  // the same wheel of the same car from frame to frame
  Vec3 point;
  Vec3 velocity;  // of its car
  float slip;     // metres per second sliding over the ground; 0 while it rolls
  Spray spray;
  bool rear = false;  // a driven rear wheel: what it throws up is the car's trail
};

// Every grounded wheel of every car in the scene, into `out` (cleared first).
void collect_wheel_traces(Engine& engine, std::vector<WheelTrace>& out);

// The garage's price text while the vehicle it shows is owned, which the game tells by showing
// its play control; null while that vehicle is locked and outside the garage. Valid until the
// engine runs again.
const Text* owned_vehicle_price(Engine& engine);

// The running match as it stands this frame: where the cars, the pickups, the checkpoint and the
// trains are, the cars' health and the player's weapon. What happened (hits, wrecks, pickups,
// the train's warning, the result) is in MatchEvents::published().
struct MatchPicture {
  struct Car {
    ObjectRef object;
    Vec3 position, forward;
    int health = 0, full = 1;
  };
  struct Mark {  // a point of the map: pickups, the checkpoint
    Vec3 position;
    std::string kind;  // "Health", "Missile", "Weapon", "Checkpoint"
  };
  struct Train {
    Vec3 position, forward;
    float seconds_to_arena = 0;  // 0 while it is in the arena, huge once it has left it
    bool warning = false;        // it crosses within the warning time, or is crossing
  };
  bool in_match = false;
  uint64_t match = 0;         // tells one match from the next
  std::optional<Car> player;  // while the player's car is alive
  std::vector<Car> rivals;    // rivals alive
  std::vector<Mark> marks;
  std::vector<Train> trains;
  std::string weapon;  // the player's current weapon, e.g. "Rocket Pod"
  int ammo = 0, ammo_max = 0;
  bool reloading = false;
  // The objective in words, the result once decided, and what the match told last frame.
  std::string objective;
  std::optional<ResultRecord> result;
  const MatchFrameRecords* events = nullptr;  // null outside a match
  uint64_t events_frame = 0;                  // which publication `events` is
};

// Fills `out` from the running match; `out.in_match` is false without one. Main thread, after
// the engine's frame.
void read_match(Engine& engine, MatchPicture& out);
// The running match's arena (read once a match by the caller: it does not move).
ArenaPlan read_match_arena(Engine& engine);

// --- the window's own needs of the game, each by the game's meaning ---

// Pauses a running match as the app going to the background does; returns whether it paused.
bool pause_for_background();
// Whether a match is running (its manager is in the scene).
bool match_running();
// Brings the match's AI cars up to `count` from the level's templates and spawn points;
// returns how many AI cars the match has.
int add_rivals(Engine& engine, int count);
// Wrecks up to `count` AI cars as a weapon would; returns how many were wrecked.
int wreck_rivals(Engine& engine, int count);
// Hands the car to the control scheme stored as `controls` ("Controls" 0..3) without storing
// it; false for no such scheme.
bool use_control_scheme(Engine& engine, int controls);
// Whether the main menu's settings panel is on screen.
bool settings_panel_shown(Engine& engine);
// The seconds of the boot's countdown to the menu while one runs.
std::optional<float> boot_countdown(Engine& engine);

// An on-screen driving button of the match (the pedals and the steering arrows), when `object`
// is one that is active: its control ("left", "right", "gas", "brake"...).
std::optional<std::string> driving_control(const GameObject& object);
// Holds or releases that button as a finger on it does.
void hold_driving_button(GameObject& object, bool held);

// The sound and music emitters whose volume the game itself sets from the settings.
std::vector<ComponentId> emitters_with_game_volume(Engine& engine);
// The volume stored under "Sound" or "Music" as the match plays it (missing: full; the switch's
// integer 1: off).
float stored_volume_of(const PreferenceStore& prefs, std::string_view key);

// What a level's tile tells: its rivals, its checkpoints, and what its least win pays.
struct LevelTile {
  int rivals = 0;
  int checkpoints = 0;
  int64_t least_win = 0;
};
// One per level, from the match's mission table (read once; empty, with a log line, when it
// cannot be read).
std::vector<LevelTile> level_tiles();
// What the least win of a mission pays: its reward with what the cheaper of its two targets adds.
int64_t least_win_reward(int cars, int checkpoints, int32_t mission_reward);

// The mouse wheel: scrolls the shown text panel (the privacy policy) by `lines` (negative: up);
// false when none is shown.
bool scroll_shown_text(Engine& engine, int lines);

}  // namespace rr
