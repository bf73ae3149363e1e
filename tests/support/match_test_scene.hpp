// A small match built in code for the match and HUD tests: counters reset, a match manager with a
// mission table, the HUD with its widgets, the two result panels with their dialogs, and helpers to
// make cars and run frames.
#pragma once

#include <string>
#include <vector>

#include "hud/level_complete_dialog_687.hpp"
#include "hud/level_failed_dialog_687.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// A button that leaves a screen: its object's name, the operation it calls, the scene it loads.
struct Leave {
  const char* name;
  const char* operation;
  const char* scene;
};

// Ten missions; level i spawns `enemy[i]` cars.
inline std::vector<Mission> missions(int enemy = 0, int chasepoint = 3, float matchtime = 90) {
  return std::vector<Mission>(10, Mission{enemy, chasepoint, matchtime});
}

struct MatchScene {
  Engine& engine;
  Ref<GameManager_687> manager;
  Ref<UIManager_687> hud;
  Ref<LevelCompleteDialog_687> complete;
  Ref<LevelFailedDialog_687> failed;
  ObjectRef success_store;
  ObjectRef fail_store;
  ObjectRef cars_holder;

  GameManager_687& gm() const { return *manager; }
  UIManager_687& ui() const { return *hud; }
};

inline Ref<Text> make_text(Engine& engine, const std::string& name, ObjectRef parent = {}) {
  ObjectRef o = engine.create_object(name, parent);
  return o->add_component<Text>().ref<Text>();
}

// Builds the match into `engine` the way a scene builder would (creation steps run when it
// returns). `configure` may fill the match manager before its creation step spawns cars.
template <class Configure>
MatchScene build_match(Engine& engine, Configure configure) {
  CustomGameManager::reset();
  MatchScene s{engine, {}, {}, {}, {}, {}, {}, {}};
  s.cars_holder = engine.create_object("CarsHolder");

  ObjectRef hud_object = engine.create_object("HUD");
  auto& hud = hud_object->add_component<UIManager_687>();
  hud.lEVEL = make_text(engine, "Level", hud_object);
  hud.TotalEnemyPlayer = make_text(engine, "Target", hud_object);
  hud.destroyenemy = make_text(engine, "Destroyed", hud_object);
  ObjectRef bar = engine.create_object("HealthBar", hud_object);
  hud.PlayerHP = bar->add_component<Image>().ref<Image>();
  hud.pauseMenu = engine.create_object("PauseMenu", hud_object);
  hud.pauseMenu->set_active(false);
  hud.PlayerControl = engine.create_object("Controls", hud_object);
  hud.PlayerControl->set_active(false);
  hud.ShowingADImage = engine.create_object("AdCover", hud_object);
  hud.ShowingADImage->set_active(false);
  hud.LoadingScreen = engine.create_object("Loading", hud_object);
  hud.LoadingScreen->add_component<Image>();
  hud.LoadingScreen->set_active(false);
  s.hud = hud.ref<UIManager_687>();

  s.success_store = engine.create_object("Success_Store");
  auto& complete = s.success_store->add_component<LevelCompleteDialog_687>();
  complete.checkPointsText = make_text(engine, "Checkpoints", s.success_store);
  complete.destroyedCarsText = make_text(engine, "DestroyedCars", s.success_store);
  complete.rewardText = make_text(engine, "Reward", s.success_store);
  complete.CongratulationText = engine.create_object("Congratulation", s.success_store);
  complete.CongratulationText->set_active(false);
  ObjectRef next = engine.create_object("Next", s.success_store);
  complete.NextButton = next->add_component<Button>().ref<Button>();
  complete.ShowingADImage = engine.create_object("CompleteAdCover", s.success_store);
  complete.ShowingADImage->set_active(false);
  s.success_store->set_active(false);
  s.complete = complete.ref<LevelCompleteDialog_687>();

  s.fail_store = engine.create_object("Fail_Store");
  auto& failed = s.fail_store->add_component<LevelFailedDialog_687>();
  failed.checkPointsText = make_text(engine, "Checkpoints", s.fail_store);
  failed.destroyedCarsText = make_text(engine, "DestroyedCars", s.fail_store);
  failed.rewardText = make_text(engine, "Reward", s.fail_store);
  failed.ShowingADImage = engine.create_object("FailAdCover", s.fail_store);
  failed.ShowingADImage->set_active(false);
  s.fail_store->set_active(false);
  s.failed = failed.ref<LevelFailedDialog_687>();

  ObjectRef gm_object = engine.create_object("GameManager");
  auto& gm = gm_object->add_component<GameManager_687>();
  gm.Success_Store = s.success_store;
  gm.Fail_Store = s.fail_store;
  gm.carsHolder = s.cars_holder;
  gm.missiondata = missions();
  s.manager = gm.ref<GameManager_687>();
  configure(gm);

  engine.flush_creation();
  return s;
}

inline MatchScene build_match(Engine& engine) {
  return build_match(engine, [](GameManager_687&) {});
}

// A car with health, tagged `tag`, started and enabled.
inline Ref<HealthPlayer> make_car(Engine& engine, const std::string& tag, int32_t health,
                                  const std::string& name = "Car") {
  ObjectRef car = engine.create_object(name);
  car->tag = tag;
  auto& h = car->add_component<HealthPlayer>();
  h.StartingHealth = health;
  h.smallFire = engine.create_object("SmallFire", car);
  h.smallFire->set_active(false);
  h.largeFire = engine.create_object("LargeFire", car);
  h.largeFire->set_active(false);
  engine.flush_creation();
  return h.ref<HealthPlayer>();
}

inline void run_seconds(Engine& engine, float seconds) {
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) engine.frame(kFrame);
}

}  // namespace rr::testing
