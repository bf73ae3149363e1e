// A headless engine with the flow's scenes in their scene-list order (the match is an empty
// stand-in), a log capture, and a recording ad object that survives scene loads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "progress/active_vehicle.hpp"
#include "progress/scene_names.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/recording_mediation.hpp"

namespace rr::testing {

class FlowTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    progress::active_object_idx = 0;
    Log::set_stderr(false);
    SceneList& list = engine.scene_list();
    list.add(scenes::kBoot, build_boot_scene);
    list.add(scenes::kMainMenu, build_main_menu_scene);
    list.add(scenes::kGarage, build_garage_scene);
    list.add(scenes::kGamePlay, [](Engine& e) { e.create_object("match"); });
    list.add(scenes::kModeSelection, build_mode_selection_scene);
    list.add_alias(scenes::kAliasGarage, scenes::kGarage);
    engine.device().set_url_opener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override { progress::active_object_idx = 0; }

  // An ad object carried over from the boot scene, as the ad manager is.
  RecordingMediation& add_mediation() {
    mediation = add_recording_mediation(engine);
    engine.flush_creation();
    return *mediation;
  }
  std::vector<std::string> ad_calls() const {
    return mediation ? mediation->names() : std::vector<std::string>{};
  }

  void load(const char* scene) {
    engine.load_scene(scene);
    engine.frame(kFrame);
  }
  // Runs frames until `seconds` of game time have passed (at time scale 1).
  void run(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }

  GameObject& object(const std::string& name) {
    ObjectRef o = engine.find_by_name(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  template <class T>
  T& component(const std::string& name) {
    T* c = object(name).get_component<T>();
    if (!c) throw std::runtime_error(name + " has no such component");
    return *c;
  }
  // Presses a button as the player would: only an active, interactable one responds.
  bool press(const std::string& name) { return component<Button>(name).press(); }
  bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }

  Engine engine;
  LogCapture log;
  Ref<RecordingMediation> mediation;
  std::vector<std::string> opened;
};

}  // namespace rr::testing
