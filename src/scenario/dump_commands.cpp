// dump log|prefs|scene: the driver's own output, every line starting with "# " so that it never
// reads as a log line.
#include <functional>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "scenario/core_command_parts.hpp"
#include "scenario/scene_lookup.hpp"

namespace rr::scenario {

namespace {

void dump_log(Context& ctx) {
  std::vector<std::string> lines = ctx.log.lines();
  ctx.print("# log: " + std::to_string(lines.size()) + " lines; expect log continues after line " +
            std::to_string(ctx.log_mark));
  for (size_t i = 0; i < lines.size(); ++i)
    ctx.print("#   " + std::to_string(i + 1) + ": " + lines[i]);
}

void dump_prefs(Context& ctx) {
  const auto& all = ctx.engine.prefs().all();
  ctx.print("# prefs: " + std::to_string(all.size()) + " keys");
  for (const auto& [key, stored] : all) {
    std::string shown;
    if (auto* i = std::get_if<int32_t>(&stored)) {
      shown = std::to_string(*i) + " (int)";
    } else if (auto* f = std::get_if<float>(&stored)) {
      shown = value_to_string(Value{*f}) + " (float)";
    } else {
      // This branch takes whatever is neither int nor float, and std::get throws on anything but a
      // string. A further stored type would need its own branch above.
      shown = "\"" + std::get<std::string>(stored) + "\" (text)";
    }
    ctx.print("#   " + key + " = " + shown);
  }
}

// Prints the object, then its children depth first, so each subtree stands directly under its
// parent. Indentation grows by two spaces a level: depth 2 puts four spaces after the "#   ".
void dump_object(Context& ctx, const GameObject& g, int depth) {
  std::string line = "#   " + std::string(static_cast<size_t>(depth) * 2, ' ') + g.name;
  if (g.tag != "Untagged") line += " [" + g.tag + "]";
  // Tests the object's own flag only. A child under an inactive parent carries no mark of its own,
  // so read the parents' lines too.
  if (!g.active_self()) line += " (inactive)";
  if (g.survives_scene_load()) line += " (kept across loads)";
  std::string types;
  for (const auto& c : g.components()) types += (types.empty() ? "" : ", ") + c->type_info().name;
  if (!types.empty()) line += ": " + types;
  ctx.print(line);
  for (size_t i = 0; i < g.child_count(); ++i)
    if (GameObject* child = g.child(i).get()) dump_object(ctx, *child, depth + 1);
}

void dump_scene(Context& ctx) {
  Engine& e = ctx.engine;
  ctx.print("# scene \"" + e.active_scene_name() + "\" (position " +
            std::to_string(e.active_scene_index()) + "), " + std::to_string(e.object_count()) +
            " objects, time scale " + value_to_string(Value{e.time_scale()}));
  for (ObjectRef r : e.objects()) {
    GameObject* g = r.get();
    // Starts only from objects without a parent. The recursion reaches the rest, and starting from
    // them as well would print them twice.
    if (g && !g->parent()) dump_object(ctx, *g, 0);
  }
}

// An empty result means success; any other text is the error. The arity check has to come first
// because args[0] is read without a further test.
std::string cmd_dump(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "dump log|prefs|scene"); !e.empty()) return e;
  if (args[0] == "log") {
    dump_log(ctx);
  } else if (args[0] == "prefs") {
    dump_prefs(ctx);
  } else if (args[0] == "scene") {
    dump_scene(ctx);
  } else {
    return "dump needs log, prefs or scene, not \"" + args[0] + "\"";
  }
  return {};
}

}  // namespace

void register_dump_commands(CommandRegistry& registry) {
  registry.add("dump", cmd_dump);
}

}  // namespace rr::scenario
