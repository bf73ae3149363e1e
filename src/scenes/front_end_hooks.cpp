/*
 * Answers the front end's questions about the running game and passes its actions on to the
 * components that carry them out. Components are looked up afresh by type or tag on each call, so
 * a scene change leaves no stale pointers here. The collecting functions clear the caller's lists
 * before refilling them, which lets one output object be reused from frame to frame. Apart from
 * the mission list cached in level_tiles, nothing is remembered between calls.
 */
#include "scenes/front_end_hooks.hpp"

#include <algorithm>

#include "flow/boot/game_manager.hpp"
#include "flow/boot/policy_reader.hpp"
#include "flow/boot/privacy_listener.hpp"
#include "flow/garage/vehicle_selection_687.hpp"
#include "flow/menu/main_menu_script_687.hpp"
#include "flow/settings/check_quality_settings_on_game_play.hpp"
#include "flow/settings/control_scheme.hpp"
#include "flow/settings/game_settings_manager.hpp"
#include "flow/settings/stored_volume.hpp"
#include "hud/driving_button.hpp"
#include "hud/level_reward.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/arena_plan_reader.hpp"
#include "match/custom_game_manager.hpp"
#include "match/fill_rivals.hpp"
#include "match/game_manager_687.hpp"
#include "match/health_player.hpp"
#include "match/match_report.hpp"
#include "match/mission_table.hpp"
#include "match/train_controller.hpp"
#include "match/weapon_collector.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/data_dir.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/missile.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "progress/object_tags.hpp"
#include "scenes/terrain.hpp"

namespace rr {

namespace {

struct TaggedMark {
  const char* tag;
  MarkKind kind;
};
// The tags the match gives its pickups and its checkpoint.
constexpr TaggedMark kTaggedMarks[] = {{kHealthTag, MarkKind::PickupHealth},
                                       {kMissileTag, MarkKind::PickupMissile},
                                       {kCheckpointTag, MarkKind::Checkpoint}};

}  // namespace

// An open pause menu is tested before the time scale, since a paused match is frozen too and would
// otherwise never be resumed. With no HUD in the scene, or just frozen ones without their menu,
// the answer is None and the caller may treat the step as its own.
BackStep take_game_back_step(Engine& engine) {
  for (UIManager_687* hud : engine.find_objects_of_type<UIManager_687>()) {
    GameObject* menu = hud->pauseMenu.get();
    if (menu && menu->active_in_hierarchy()) {
      hud->ResumeFun();
      return BackStep::Resume;
    }
    // A frozen match with a dialog up: the dialog's buttons decide.
    if (engine.time_scale() > 0) {
      hud->pauseFunction();
      return BackStep::Pause;
    }
  }
  return BackStep::None;
}

// Pass the same `out` each time: its events_frame is the memory that stops one published frame of
// hits from being reported twice. Marks and fires are rebuilt on each call, while rams stay empty
// until the match publishes another frame.
void collect_scene_marks(Engine& engine, SceneMarks& out) {
  out.display_point.reset();
  out.marks.clear();
  out.fires.clear();
  for (VehicleSelection_687* garage : engine.find_objects_of_type<VehicleSelection_687>())
    if (GameObject* point = garage->SPAWNPOINT.get()) out.display_point = point->position();
  for (const TaggedMark& t : kTaggedMarks) {
    for (ObjectRef o : engine.find_with_tag(t.tag)) {
      GameObject* g = o.get();
      if (!g || !g->active_in_hierarchy()) continue;
      if (g->get_component<Missile>()) continue;  // a flying missile, not a pickup
      out.marks.push_back({g, t.kind});
    }
  }
  for (HealthPlayer* health : engine.find_objects_of_type<HealthPlayer>()) {
    // The two fires are tested separately, so a car with both alight gives two entries.
    for (auto [ref, heavy] : {std::pair{&health->smallFire, false}, {&health->largeFire, true}}) {
      GameObject* fire = ref->get();
      if (fire && fire->active_in_hierarchy()) out.fires.push_back({fire, heavy});
    }
  }
  out.rams.clear();
  const MatchEvents& events = MatchEvents::of(engine);
  if (events.frames() == out.events_frame) return;
  out.events_frame = events.frames();
  for (const HitRecord& h : events.published().hits) {
    if (h.kind != HitKind::Ram) continue;
    // The ram is placed midway between the hit point and the ramming car, both raised by 0.6 so
    // that the average keeps that height. A hit at (0, 0, 0) by a car at (4, 0, 0) gives (2, 0.6,
    // 0). If the ramming car no longer exists, the raised hit point is used alone.
    Vec3 where = h.where + Vec3{0, 0.6f, 0};
    if (GameObject* by = h.by.get()) where = (where + by->position() + Vec3{0, 0.6f, 0}) * 0.5f;
    out.rams.push_back({where, h.amount});
  }
}

// The result points into the scene's TerrainInfo, so it must not be kept after that component is
// gone. It is null in a scene without one.
const TerrainLook* scene_terrain_look(Engine& engine) {
  auto* info = engine.find_object_of_type<TerrainInfo>();
  return info ? &info->terrain.look : nullptr;
}

// Gives one trace for each wheel touching the ground; cars without a body are skipped. Without a
// TerrainInfo, or on an unknown surface, the trace is still made, with no spray.
void collect_wheel_traces(Engine& engine, std::vector<WheelTrace>& out) {
  out.clear();
  auto* info = engine.find_object_of_type<TerrainInfo>();
  for (const Ref<CarController>& ref : VehicleKit::of(engine).cars()) {
    CarController* car = ref.get();
    RigidBody* body = car ? car->body() : nullptr;
    if (!body) continue;
    for (int i = 0; i < 4; ++i) {
      const CarController::WheelContact& c = car->wheel_contact(i);
      if (!c.grounded) continue;
      const TerrainSurface* s = info ? info->terrain.surface(c.surface) : nullptr;
      // The key stays the same for a wheel from call to call and differs between wheels: object
      // key 7 with wheel 2 gives 7 * 4 + 2 = 30. The last field is true for wheels 2 and 3.
      out.push_back({object_key(car->game_object().id()) * 4 + static_cast<uint64_t>(i), c.point,
                     body->velocity(), c.slip, s ? s->spray : Spray::None, i >= 2});
    }
  }
}

// Ownership is read from the screen: the price text is returned while the garage's play button is
// switched on. The shown index is static, shared by all garages, so it is checked against this
// garage's list, and an empty list never passes.
const Text* owned_vehicle_price(Engine& engine) {
  for (VehicleSelection_687* garage : engine.find_objects_of_type<VehicleSelection_687>()) {
    GameObject* play = garage->playButton.get();
    const Text* price = garage->vehiclePrice.get();
    const int32_t shown = VehicleSelection_687::activeObjectIdx;
    bool has_vehicle = shown >= 0 && static_cast<size_t>(shown) < garage->vehicleList.size();
    if (play && play->active_self() && price && has_vehicle) return price;
  }
  return nullptr;
}

// Everything but `match` is reset before the manager is tested, so a call between matches leaves
// an empty picture. `match` then keeps its old key, so read in_match first. `events` points at the
// match's own published record rather than a copy, and should be fetched again each frame.
void read_match(Engine& engine, MatchPicture& out) {
  GameManager_687* manager = GameManager_687::instance.get();
  out.player.reset();
  out.rivals.clear();
  out.marks.clear();
  out.trains.clear();
  out.weapon.clear();
  out.ammo = out.ammo_max = 0;
  out.reloading = false;
  out.objective.clear();
  out.result.reset();
  out.events = nullptr;
  out.events_frame = 0;
  out.in_match = manager != nullptr;
  if (!manager) return;
  out.match = object_key(manager->game_object().id());
  const MatchEvents& events = MatchEvents::of(engine);
  out.events = &events.published();
  out.events_frame = events.frames();
  if (events.objective()) out.objective = events.objective()->text;
  out.result = events.result();

  for (HealthPlayer* h : engine.find_objects_of_type<HealthPlayer>()) {
    GameObject& g = h->game_object();
    bool is_player = g.tag == kPlayerTag;
    // Wrecked cars are left out, so `player` is empty once the player's health reaches 0, and the
    // weapon fields below stay blank with it.
    if ((!is_player && g.tag != kRivalTag) || h->CurrentHealth <= 0) continue;
    MatchPicture::Car c{g.ref(), g.position(), g.forward(), h->CurrentHealth,
                        std::max(1, h->StartingHealth)};
    // The starting health is raised to at least 1, so a share of health can be divided out even
    // when it is 0.
    if (is_player)
      out.player = c;
    else
      out.rivals.push_back(c);
  }

  for (const char* kind : {kHealthTag, kMissileTag, kCheckpointTag})
    for (ObjectRef o : engine.find_with_tag(kind))
      if (o->active_in_hierarchy())
        out.marks.push_back(
            {o->position(), std::string(kind) == kCheckpointTag ? "Checkpoint" : kind});
  for (WeaponCollector* w : engine.find_objects_of_type<WeaponCollector>())
    out.marks.push_back({w->game_object().position(), "Weapon"});

  for (TrainController* t : engine.find_objects_of_type<TrainController>())
    if (std::optional<TrainApproach> a = t->approach())
      out.trains.push_back({a->position, a->forward, a->seconds_to_arena, a->warning});

  // The weapon is filled in only if each link holds: a living player, its object, a weapon
  // controller and a current launcher.
  if (out.player)
    if (GameObject* car = out.player->object.get())
      if (auto* weapons = car->get_component<WeaponController>())
        if (Launcher* l = weapons->current()) {
          out.weapon = l->game_object().name;
          out.ammo = l->ammo;
          out.ammo_max = l->ammo_max;
          out.reloading = l->reloading;
        }
}

ArenaPlan read_match_arena(Engine& engine) {
  return read_arena_plan(engine);
}

bool pause_for_background() {
  return UIManager_687::pause_for_background();
}

bool match_running() {
  return static_cast<bool>(GameManager_687::instance);
}

int add_rivals(Engine& engine, int count) {
  return fill_rivals(engine, count);
}

// Hits up to `count` living rivals, each with damage equal to its remaining health. With healths
// 0, 40 and 100 and a count of 2, the first is skipped, the others take 40 and 100, and 2 is
// returned.
int wreck_rivals(Engine& engine, int count) {
  int wrecked = 0;
  for (ObjectRef car : engine.find_with_tag(kRivalTag)) {
    if (wrecked >= count) break;
    auto* h = car->get_component<HealthPlayer>();
    if (!h || h->CurrentHealth <= 0) continue;
    Ref<HealthPlayer> ref = h->ref<HealthPlayer>();
    // The reference is resolved again inside the step, so a rival that has gone by then is left
    // alone.
    engine.run_step([&] {
      if (HealthPlayer* live = ref.get())
        live->ApplyDamagPlayer(static_cast<float>(live->CurrentHealth));
    });
    ++wrecked;
  }
  return wrecked;
}

// An unknown number returns false and leaves the present scheme as it was.
bool use_control_scheme(Engine& engine, int controls) {
  auto kind = control_scheme_of(controls);
  if (!kind) return false;
  apply_control_scheme(engine, *kind);
  return true;
}

bool settings_panel_shown(Engine& engine) {
  auto* menu = engine.find_object_of_type<MainMenuScript_687>();
  GameObject* panel = menu ? menu->settingsPanel.get() : nullptr;
  return panel && panel->active_in_hierarchy();
}

// Returns the whole delay of the pending menu load, not the time left, so the caller must do its
// own counting down. Pending calls are found by name, so kMenuCall must match the name they were
// scheduled under.
std::optional<float> boot_countdown(Engine& engine) {
  // The boot manager's on a later run, the privacy handler's after an accept.
  constexpr const char* kMenuCall = "LoadMenu";
  for (GameManager* m : engine.find_objects_of_type<GameManager>())
    if (engine.is_invoking(*m, kMenuCall)) return GameManager::kMenuDelay;
  for (PrivacyListener* p : engine.find_objects_of_type<PrivacyListener>())
    if (engine.is_invoking(*p, kMenuCall)) return PrivacyListener::kMenuDelay;
  return std::nullopt;
}

std::optional<std::string> driving_control(const GameObject& object) {
  auto* d = object.get_component<DrivingButton>();
  if (!d || !d->is_active_and_enabled()) return std::nullopt;
  return d->control;
}

// The button's enabled state is not checked, so a hold can still be released after the button has
// been disabled.
void hold_driving_button(GameObject& object, bool held) {
  if (auto* d = object.get_component<DrivingButton>()) d->held = held;
}

std::vector<ComponentId> emitters_with_game_volume(Engine& engine) {
  std::vector<ComponentId> ids;
  auto add = [&](AudioSource* s) {
    if (s) ids.push_back(s->id());
  };
  for (auto* q : engine.find_objects_of_type<CheckQualitySettingsOnGamePlay>())
    for (ObjectRef holder : {q->soundSource, q->musicSource})
      if (GameObject* g = holder.get()) add(g->get_component<AudioSource>());
  for (auto* m : engine.find_objects_of_type<GameSettingsManager>()) {
    add(m->soundEmitter.get());
    add(m->musicEmitter.get());
  }
  return ids;
}

float stored_volume_of(const PreferenceStore& prefs, std::string_view key) {
  return stored_volume(prefs, key);
}

// The mission file is read on the first call only, and a failed read is kept as an empty list for
// the rest of the run. The mission reward is fetched on each call, so the tiles follow its present
// value.
std::vector<LevelTile> level_tiles() {
  static const std::vector<Mission> missions = [] {
    try {
      return load_mission_table(data_dir() + "/match/missions.json");
    } catch (const std::exception& e) {
      Log::info(std::string("level tiles: no mission details (") + e.what() + ")");
      return std::vector<Mission>{};
    }
  }();
  const int32_t reward = CustomGameManager::Instance().missionReward;
  std::vector<LevelTile> tiles;
  for (const Mission& m : missions)
    tiles.push_back({m.Enemy, m.chasepoint, least_win_reward(m.Enemy, m.chasepoint, reward)});
  return tiles;
}

// A count of 0 or less means that goal is absent. With 3 cars and 0 checkpoints the reward by cars
// is returned; with 3 and 2, the smaller of the two rewards.
int64_t least_win_reward(int cars, int checkpoints, int32_t mission_reward) {
  int64_t by_cars = level_reward(0, std::max(0, cars), mission_reward);
  int64_t by_checkpoints = level_reward(std::max(0, checkpoints), 0, mission_reward);
  return cars <= 0          ? by_checkpoints
         : checkpoints <= 0 ? by_cars
                            : std::min(by_cars, by_checkpoints);
}

// Only the first active reader scrolls. False means none was showing, so the caller can use the
// input elsewhere.
bool scroll_shown_text(Engine& engine, int lines) {
  for (PolicyReader* reader : engine.find_objects_of_type<PolicyReader>()) {
    if (!reader->is_active_and_enabled()) continue;
    reader->scroll(lines);
    return true;
  }
  return false;
}

}  // namespace rr
