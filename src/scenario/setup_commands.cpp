// seed, prefs, pref and device: what a run starts from.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "scenario/core_command_parts.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

// The environment variable `prefs keep` falls back on when the script names no file.
constexpr const char* kKeepEnv = "RR_SCENARIO_PREFS";

std::string script_path(const Context& ctx, const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return p.string();
  return (std::filesystem::path(ctx.script_dir) / p).lexically_normal().string();
}

// Replacing the store under a running scene would leave its components reading a store that is
// gone, so the store is chosen before the first scene.
std::string refuse_after_load(const Context& ctx, const char* what) {
  if (ctx.engine.active_scene_index() < 0) return {};
  return std::string(what) + " must come before the first boot or load";
}

// A missing or empty file, or a write-ahead log by its first bytes.
bool is_log_or_nothing(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0) return true;
  if (!std::filesystem::is_regular_file(path, ec)) return false;  // a FIFO would hold the script
  std::ifstream in(path, std::ios::binary);
  unsigned char magic[4] = {};
  if (!in.read(reinterpret_cast<char*>(magic), 4)) return false;
  return magic[0] == 0x37 && magic[1] == 0x7f && magic[2] == 0x06 && (magic[3] & 0xfe) == 0x82;
}

std::string open_file_store(Context& ctx, const std::string& path) {
  std::string error;
  if (const auto check = PreferenceStore::check_file(path);
      check.kind == PreferenceStore::FileKind::Unreadable)
    return "cannot open the store file " + path + ": " + check.cause + "; it was left as it is";
  // A damaged store is moved aside and logged by the store itself; a file that is no store of
  // the game is refused and left alone. A store that cannot be written now runs on in memory.
  StoreOpenOptions options;
  options.named_by_user = true;
  std::unique_ptr<PreferenceStore> store = PreferenceStore::open(path, &error, nullptr, options);
  if (!store) return "cannot open the store file " + path + ": " + error;
  ctx.engine.set_prefs(std::shared_ptr<PreferenceStore>(std::move(store)));
  return {};
}

std::string cmd_seed(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "seed N"); !e.empty()) return e;
  auto seed = parse_uint64(args[0]);
  if (!seed) return "seed needs a whole number from 0, not \"" + args[0] + "\"";
  ctx.engine.random().seed(*seed);
  return {};
}

std::string cmd_prefs(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 2, "prefs fresh | prefs file PATH | prefs keep [PATH]");
      !e.empty())
    return e;
  if (auto e = refuse_after_load(ctx, "prefs"); !e.empty()) return e;
  const std::string& mode = args[0];
  if (mode == "fresh" && args.size() == 1) {
    ctx.engine.set_prefs(std::make_shared<PreferenceStore>());
    return {};
  }
  if (mode == "file" && args.size() == 2) {
    std::string path = script_path(ctx, args[1]);
    // Emptied only when it is a store of the game (or nothing): any other file stays.
    if (const auto check = PreferenceStore::check_file(path);
        check.kind == PreferenceStore::FileKind::Unreadable)
      return "prefs file: cannot read " + path + ": " + check.cause + "; it was left as it is";
    if (!PreferenceStore::is_store_or_nothing(path))
      return "prefs file: " + path + " is not a store of this game; it was left as it is";
    if (!is_log_or_nothing(path + "-wal"))
      return "prefs file: " + path + "-wal is not a store's log; it was left as it is";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    return open_file_store(ctx, path);
  }
  if (mode == "keep") {
    std::string path;
    if (args.size() == 2) {
      path = script_path(ctx, args[1]);
    } else if (const char* env = std::getenv(kKeepEnv); env && *env) {
      path = env;
    } else {
      return std::string("prefs keep needs a store file: write prefs keep PATH or set ") + kKeepEnv;
    }
    return open_file_store(ctx, path);
  }
  return "usage: prefs fresh | prefs file PATH | prefs keep [PATH]";
}

std::string cmd_pref(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 3, 3, "pref int|float|text KEY VALUE"); !e.empty()) return e;
  const std::string& type = args[0];
  const std::string& key = args[1];
  const std::string& value = args[2];
  PreferenceStore& prefs = ctx.engine.prefs();
  if (type == "int") {
    auto v = parse_int(value);
    if (!v) return "pref int " + key + ": \"" + value + "\" is not a 32-bit whole number";
    prefs.set_int(key, *v);
  } else if (type == "float") {
    auto v = parse_float(value);
    if (!v) return "pref float " + key + ": \"" + value + "\" is not a number";
    prefs.set_float(key, *v);
  } else if (type == "text") {
    prefs.set_string(key, value);
  } else {
    return "pref needs int, float or text, not \"" + type + "\"";
  }
  return {};
}

std::string cmd_device_memory(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "device memory MB"); !e.empty()) return e;
  auto mb = parse_int(args[0]);
  if (!mb || *mb < 0) return "device memory needs a whole number of MB, not \"" + args[0] + "\"";
  ctx.engine.device().override_memory_mb(*mb);
  return {};
}

std::string cmd_device_network(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "device network none|carrier|lan"); !e.empty()) return e;
  const std::string& w = args[0];
  NetworkReachability n;
  if (w == "none") {
    n = NetworkReachability::None;
  } else if (w == "carrier") {
    n = NetworkReachability::CarrierData;
  } else if (w == "lan") {
    n = NetworkReachability::LocalAreaNetwork;
  } else {
    return "device network needs none, carrier or lan, not \"" + w + "\"";
  }
  ctx.engine.device().override_network(n);
  return {};
}

std::string cmd_device_platform(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "device platform desktop|android|iphone"); !e.empty())
    return e;
  const std::string& w = args[0];
  PlatformKind p;
  if (w == "desktop") {
    p = PlatformKind::Desktop;
  } else if (w == "android") {
    p = PlatformKind::Android;
  } else if (w == "iphone") {
    p = PlatformKind::IPhone;
  } else {
    return "device platform needs desktop, android or iphone, not \"" + w + "\"";
  }
  ctx.engine.device().override_platform(p);
  return {};
}

// Whether the game stands still while a full-screen ad is in front, as on the player's device.
// Off by default, so that a script's frames run whatever is shown.
std::string cmd_device_ads_pause(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "device ads_pause on|off"); !e.empty()) return e;
  if (args[0] != "on" && args[0] != "off")
    return "device ads_pause needs on or off, not \"" + args[0] + "\"";
  ctx.engine.device().set_stands_still_under_cover(args[0] == "on");
  return {};
}

}  // namespace

void register_setup_commands(CommandRegistry& registry) {
  registry.add("seed", cmd_seed);
  registry.add("prefs", cmd_prefs);
  registry.add("pref", cmd_pref);
  registry.add("device memory", cmd_device_memory);
  registry.add("device network", cmd_device_network);
  registry.add("device platform", cmd_device_platform);
  registry.add("device ads_pause", cmd_device_ads_pause);
}

}  // namespace rr::scenario
