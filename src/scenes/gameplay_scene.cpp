// The gameplay scene "GamePlay_687", built from data/match/: the arena, the HUD with its panels and
// dialogs, the match manager with the level's AI cars, the match clock, the checkpoint, the
// player's car spawner, the chase camera, the match's sound emitters, and then the hazards.
#include <string>

#include "hud/hud_layout.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/car_rescue.hpp"
#include "match/checkpoint.hpp"
#include "match/countdown.hpp"
#include "match/game_manager_687.hpp"
#include "match/how_to_hints.hpp"
#include "match/match_config.hpp"
#include "match/player_vehicle_spawner.hpp"
#include "match/ramming_rules.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/vehicle/car_selection_orbit.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"
#include "scenes/ai_level_tuning.hpp"
#include "scenes/gameplay_hazards.hpp"
#include "scenes/gameplay_layout.hpp"
#include "scenes/gameplay_parts.hpp"
#include "scenes/gameplay_quality.hpp"
#include "scenes/scene_catalog.hpp"
#include "scenes/terrain.hpp"

namespace rr {

namespace {

constexpr const char* kCheckpointMesh = "checkpoint";
constexpr const char* kCheckpointClip = "checkpoint";
constexpr const char* kPowerUpClip = "powerup";
constexpr const char* kMusicClip = "match_music";

// The terrain of the stored mode; a faulty file plays on the plain yard, with its faults logged.
Terrain chosen_terrain(Engine& engine) {
  std::string file =
      data_dir() + "/" + terrain_file_for_mode(engine.prefs().get_string(keys::kMode, ""));
  try {
    return load_terrain(file);
  } catch (const DataError& e) {
    for (const std::string& line : e.lines()) Log::info(gameplay::kConfigErrorPrefix + line);
    return Terrain{};
  }
}

void build_match(Engine& engine, const MatchConfig& config, const HudLayout& hud_layout,
                 const std::vector<AiLevelTuning>& ai_levels, const LevelProps& props) {
  VehicleKit::of(engine).set_collision_handler(apply_ramming_rules);

  gameplay::ArenaObjects arena = gameplay::build_arena(engine, config.arena);
  gameplay::build_terrain(engine, chosen_terrain(engine), arena.ground);
  gameplay::build_props(engine, props.for_level(engine.prefs().get_int("Level", 0)));
  // The HUD comes first: every car takes the HUD's health bar when it is enabled.
  gameplay::HudObjects hud = gameplay::build_hud(engine, hud_layout);
  ObjectRef cars_holder = engine.create_object(gameplay::kCarsHolder);

  ObjectRef manager_object = engine.create_object("GameManager");
  auto& manager = manager_object->add_component<GameManager_687>();
  // The rivals drive as hard as the chosen level asks (the match manager reads the same key).
  int32_t level = engine.prefs().get_int("Level", 0);
  AiLevelTuning tuning = level >= 0 && static_cast<size_t>(level) < ai_levels.size()
                             ? ai_levels[static_cast<size_t>(level)]
                             : AiLevelTuning{};
  for (const CarSpec& car : config.cars.rivals)
    manager.EnemeyCar.push_back(gameplay::make_rival_template(tuned_rival(car, tuning)));
  manager.Success_Store = hud.success_store;
  manager.Fail_Store = hud.fail_store;
  manager.levelCompletedDialog = hud.success_store;
  manager.levelFailedDialog = hud.fail_store;
  manager.AISpawnPoints = arena.ai_spawn_points;
  manager.missiondata = config.missions;
  manager.powerUpClip = kPowerUpClip;
  manager.audioSource = manager_object->add_component<AudioSource>().ref<AudioSource>();
  manager.carsHolder = cars_holder;

  // Created after the match manager, so its creation step has recorded the match time by the time
  // the clock is enabled.
  ObjectRef timer_object = engine.create_object("MatchTimer");
  auto& timer = timer_object->add_component<Countdown>();
  timer.text = hud.clock_text;

  ObjectRef checkpoint_object = engine.create_object("Checkpoint");
  const ScenePose& first = config.arena.checkpoint_places.front();
  checkpoint_object->set_position_and_rotation(first.position, first.rotation());
  auto& look = checkpoint_object->add_component<Renderable>();
  look.mesh = kCheckpointMesh;
  look.size = config.arena.checkpoint_size;
  look.color = {0.2f, 0.9f, 1.0f, 0.8f};
  auto& trigger = checkpoint_object->add_component<BoxCollider>();
  trigger.is_trigger = true;
  trigger.size = config.arena.checkpoint_size;
  trigger.center = {0, config.arena.checkpoint_size.y * 0.5f, 0};
  auto& checkpoint = checkpoint_object->add_component<CHECKPOINT>();
  checkpoint.spawnpoint = arena.checkpoint_places;
  auto& chime = checkpoint_object->add_component<AudioSource>();
  chime.clip = kCheckpointClip;
  checkpoint.audioSource = chime.ref<AudioSource>();
  checkpoint.countDown = timer.ref<Countdown>();
  checkpoint.checkpoint = hud.checkpoint_text;

  ObjectRef camera_object = engine.create_object("ChaseCamera");
  camera_object->add_component<Camera>();
  auto& chase = camera_object->add_component<ChaseCamera>();
  camera_object->add_component<CarSelectionOrbit>().set_enabled(false);

  ObjectRef spawner_object = engine.create_object("PlayerVehicleSpawner");
  auto& spawner = spawner_object->add_component<PlayerVehicleSpawner>();
  for (const CarSpec& car : config.cars.player_cars)
    spawner.spawnableVehicles.push_back(gameplay::make_player_car_template(car));
  spawner.spawnPosition = arena.player_start;
  spawner.vehicleCamera = chase.ref<ChaseCamera>();

  ObjectRef sound = engine.create_object(gameplay::kMatchSound);
  sound->add_component<AudioSource>();
  ObjectRef music = engine.create_object(gameplay::kMatchMusic);
  auto& music_source = music->add_component<AudioSource>();
  music_source.clip = kMusicClip;
  music_source.loop = true;
  music_source.play_on_awake = true;
  add_gameplay_quality_check(engine, sound, music);

  build_gameplay_hazards(engine);

  engine.create_object("HowToHints")->add_component<HowToHints>();

  ObjectRef rescue_object = engine.create_object("CarRescue");
  auto& rescue = rescue_object->add_component<CarRescue>();
  rescue.bounds = ArenaFloorPlan::of(config.arena);
  rescue.places.push_back(config.arena.player_start.position);
  for (const ScenePose& p : config.arena.ai_spawn_points) rescue.places.push_back(p.position);
  rescue.button = engine.find_by_name(gameplay::kRescueButton);
  if (Button* button = rescue.button ? rescue.button->get_component<Button>() : nullptr) {
    button->on_click.push_back(Binding::call(rescue.ref<Component>(), "Rescue"));
    VehicleKit::of(engine).set_rescue_handler([press = button->ref<Button>()] {
      if (Button* b = press.get()) b->press();
    });
  }
}

}  // namespace

void build_gameplay_scene(Engine& engine) {
  MatchConfig config;
  HudLayout hud_layout;
  std::vector<AiLevelTuning> ai_levels;
  LevelProps props;
  try {
    config = load_match_config(data_dir());
    hud_layout = load_hud_layout(data_dir() + "/match/hud.json");
    ai_levels = load_ai_level_tuning(data_dir() + "/match/ai_levels.json");
    props = load_level_props(data_dir() + "/" + kLevelPropsFile);
  } catch (const DataError& e) {
    // Without its data the scene cannot be played: say what is wrong and leave it empty.
    for (const std::string& line : e.lines()) Log::info(gameplay::kConfigErrorPrefix + line);
    engine.create_object("GamePlay_687 (not configured)");
    return;
  }
  build_match(engine, config, hud_layout, ai_levels, props);
}

}  // namespace rr
