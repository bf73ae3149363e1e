/*
 * Brings an engine to the point where a run can begin, and keeps the list of extra set-up steps
 * that other code registers. start_game is the main path: it takes its store from open_store, sets
 * up the device, scenes and advertising, then runs the registered steps and loads the boot scene
 * last, so that scene finds everything in place. The list of steps is one static shared by all
 * runs in the process.
 */
#include "scenes/game_setup.hpp"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "scenes/ads_setup.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {

namespace {

struct NamedHook {
  std::string name;
  GameSetupHook hook;
};

// Made on first use, so a hook can be added even from another file's static initialiser, whatever
// the order of those.
std::vector<NamedHook>& hooks() {
  static std::vector<NamedHook> list;
  return list;
}

// Tries the caller's store, then memory for an empty path, then the file. `ok` turns false only on
// the file path, and a store is still handed back for the run to use.
std::shared_ptr<PreferenceStore> open_store(const GameOptions& options, bool* ok) {
  *ok = true;
  if (options.prefs) return options.prefs;
  if (options.prefs_path.empty()) return std::make_shared<PreferenceStore>();
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(options.prefs_path).parent_path();
  // A bare file name has no parent folder to create. The error code keeps a failure from throwing;
  // the open that follows reports the trouble.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string error, note;
  StoreOpenOptions how;
  how.named_by_user = options.prefs_named_by_user;
  std::unique_ptr<PreferenceStore> store =
      PreferenceStore::open(options.prefs_path, &error, &note, how);
  // A store can open and still not be saving, so both are checked.
  if (store && store->saving() == PreferenceStore::Saving::Saved)
    return std::shared_ptr<PreferenceStore>(std::move(store));
  *ok = false;
  // Said on standard error as well: a headless run has no screen to show it on.
  if (store) {
    std::fprintf(stderr, "railyard: progress is not being saved: %s\n", store->problem().c_str());
    return std::shared_ptr<PreferenceStore>(std::move(store));
  }
  Log::info("Preference store " + options.prefs_path + " could not be opened (" + error +
            "); progress is kept for this run only");
  std::fprintf(stderr, "railyard: progress is not being saved: %s\n", error.c_str());
  // A store that says why it is not saving, so that the window can tell the player.
  return std::shared_ptr<PreferenceStore>(PreferenceStore::unopened(options.prefs_path, error));
}

}  // namespace

const char* ads_mode_name(AdsMode mode) {
  switch (mode) {
    case AdsMode::None:
      return "none";
    case AdsMode::Scripted:
      return "scripted";
    case AdsMode::Simulated:
      return "simulated";
    case AdsMode::SimulatedTest:
      return "simulated-test";
  }
  // Reached only by a value outside the enum.
  return "?";
}

bool start_game(Engine& engine, const GameOptions& options) {
  // Seeded first, so that random draws made during set-up also follow from the seed.
  engine.random().seed(options.seed);
  bool store_ok = true;
  engine.set_prefs(open_store(options, &store_ok));
  Device& device = engine.device();
  device.override_memory_mb(options.memory_mb);
  device.override_platform(options.platform);
  device.override_network(options.network);
  // Done before any scene loads, so that an address opened or a quit asked for by the boot scene
  // is already logged.
  if (options.record_device) install_device_recorders(engine);
  install_scenes(engine);
  install_ads(engine, options);
  // A copy: a hook may add or remove hooks for later runs.
  std::vector<NamedHook> steps = hooks();
  for (auto& step : steps) step.hook(engine, options);
  if (options.boot) engine.load_scene(0);
  return store_ok;
}

void install_device_recorders(Engine& engine) {
  engine.device().set_url_opener(
      [](const std::string& url) { Log::info(std::string(kOpenUrlLine) + url); });
  engine.device().set_quit_handler([] { Log::info(kQuitLine); });
}

// The search by name keeps names unique in the list, so removing a name takes out at most one
// hook.
void add_game_setup_hook(const std::string& name, GameSetupHook hook) {
  for (auto& h : hooks()) {
    if (h.name == name) {
      h.hook = std::move(hook);
      return;
    }
  }
  hooks().push_back({name, std::move(hook)});
}

void remove_game_setup_hook(const std::string& name) {
  std::erase_if(hooks(), [&](const NamedHook& h) { return h.name == name; });
}

}  // namespace rr
