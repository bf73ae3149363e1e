// Setting up a run of the game, shared by the desktop app, the headless demo and the scenario
// driver: the shared random generator, the preference store, the device, the scene list, the
// advertising layer and any set-up steps other subsystems add.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/device.hpp"
#include "platform/engine/preference_store.hpp"

namespace rr {

class Engine;
class PreferenceStore;

// Which advertising SDK serves the run.
enum class AdsMode {
  None,           // no SDK: the screens find no ad manager and skip every ad step
  Scripted,       // the scripted SDK: a script or a test decides every answer
  Simulated,      // the simulated ad network with the production ad unit set
  SimulatedTest,  // the simulated ad network with the test ad unit set
};

const char* ads_mode_name(AdsMode mode);

inline constexpr uint64_t kDefaultSeed = 0x5eed;
// The log lines of the device recorders (see GameOptions::record_device).
inline constexpr const char* kOpenUrlLine = "open url: ";
inline constexpr const char* kQuitLine = "application quit";

struct GameOptions {
  uint64_t seed = kDefaultSeed;
  // The store: `prefs` when set (a store the caller made); otherwise the SQLite file at
  // `prefs_path`; an empty path means an in-memory store that keeps nothing after the run.
  // The game's own file is default_prefs_path() (platform/engine/preference_store.hpp).
  std::shared_ptr<PreferenceStore> prefs;
  std::string prefs_path;
  // `prefs_path` was named by the player (the demo's --prefs): a file there that is not a store
  // of the game is refused and left as it is.
  bool prefs_named_by_user = false;
  AdsMode ads = AdsMode::None;
  // Device readings that override the operating system's.
  std::optional<int> memory_mb;
  std::optional<PlatformKind> platform;
  std::optional<NetworkReachability> network;
  // Headless runs: opening a web address logs "open url: <address>" instead of starting a
  // browser, and quitting logs "application quit".
  bool record_device = false;
  // Load scene-list position 0 once everything is set up.
  bool boot = true;
};

// Sets the engine up for a run, in this order: seeds the shared random generator, installs the
// store, applies the device settings, installs the scene list, installs the advertising layer
// for `options.ads`, runs every set-up hook in order of addition, and loads the boot scene when
// `options.boot`. Returns false when the store file could not be opened or cannot be written
// now: the run then goes on with progress in memory (saved later when the store can be), and a
// line on standard error says so.
bool start_game(Engine& engine, const GameOptions& options);

// The device recorders of GameOptions::record_device.
void install_device_recorders(Engine& engine);

// A set-up step of another subsystem, run by start_game after the scenes and the advertising
// layer are installed (the desktop app adds its ad presenter this way). Main thread only.
using GameSetupHook = std::function<void(Engine&, const GameOptions&)>;
// Adds or replaces (by name) a hook; a replaced hook keeps its place in the order.
void add_game_setup_hook(const std::string& name, GameSetupHook hook);
void remove_game_setup_hook(const std::string& name);

}  // namespace rr
