// boot, load, call, click, advance and frames: what a player or the game's clock does.
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/core_command_parts.hpp"
#include "scenario/scene_lookup.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

// The step is started only once position 0 is known to hold a scene, so an empty list fails the
// script line with a message.
std::string cmd_boot(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 0, "boot"); !e.empty()) return e;
  if (!ctx.engine.scene_list().at(0)) return "the scene list has no scene at position 0";
  ctx.engine.run_step([&] { ctx.engine.load_scene(0); });
  return {};
}

// An unknown name is the engine's business: it logs a line and changes nothing.
std::string cmd_load(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "load SCENE"); !e.empty()) return e;
  ctx.engine.run_step([&] { ctx.engine.load_scene(args[0]); });
  return {};
}

// TYPE, OPERATION and ARG are resolved in that order, and the first that fails returns its own
// message before run_step is reached, so a refused line never steps the engine.
std::string cmd_call(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 2, "call TYPE.OPERATION [ARG]"); !e.empty()) return e;
  std::string type, op_name, error;
  if (!split_member(args[0], &type, &op_name, &error)) return error;
  Component* c = find_component(ctx.engine, type, &error);
  if (!c) return error;
  const TypeInfo& info = c->type_info();
  const Operation* op = info.find_operation(op_name);
  if (!op) return info.name + " has no operation named \"" + op_name + "\"";
  Value arg;
  if (op->arg == ArgKind::None) {
    if (args.size() == 2) return info.name + "." + op_name + " takes no argument";
  } else {
    // This counts words, not characters: an empty quoted word is still an argument, so a Text
    // operation can be given empty text.
    if (args.size() < 2)
      return info.name + "." + op_name + " needs a " + arg_kind_name(op->arg) + " argument";
    // The operation's declared kind decides how the word is read. "1" passes for Int, Float and
    // Text, but not for Bool, which takes only "true" or "false". An Object name that finds
    // nothing fails here too.
    auto parsed = parse_arg(args[1], op->arg, &ctx.engine);
    if (!parsed)
      return info.name + "." + op_name + " needs a " + arg_kind_name(op->arg) +
             " argument, not \"" + args[1] + "\"";
    arg = std::move(*parsed);
  }
  // The step holds a handle, not the raw pointer, and resolves it again inside. If the component
  // is gone by then, the call is skipped and the command still succeeds.
  Ref<Component> target = c->ref();
  ctx.engine.run_step([&] {
    if (Component* live = target.get()) ctx.engine.call_operation(*live, op_name, arg);
  });
  return {};
}

// As a player would press it: the button ignores the press while inactive or not interactable.
std::string cmd_click(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "click TYPE.FIELD"); !e.empty()) return e;
  std::string error;
  // Two failures are kept apart: no result means the path could not be read as a reference, while
  // a result whose get() is null means the field is there but holds no object.
  auto object = field_object(ctx.engine, args[0], &error);
  if (!object) return error;
  GameObject* g = object->get();
  if (!g) return args[0] + " holds no object";
  Button* button = g->get_component<Button>();
  if (!button) return args[0] + " holds <" + g->name + ">, which has no Button";
  Ref<Button> target = ctx.engine.ref(*button);
  ctx.engine.run_step([&] {
    if (Button* live = target.get()) live->press();
  });
  return {};
}

// An hour of play at most per command: far beyond any match, and a count of frames that stays
// whole (3e38 seconds wrapped to 0 frames and passed having run nothing).
constexpr float kMaxAdvanceSeconds = 3600;
constexpr int32_t kMaxFrames = 216000;

std::string cmd_advance(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "advance SECONDS"); !e.empty()) return e;
  auto seconds = parse_float(args[0]);
  if (!seconds || !(*seconds >= 0 && *seconds <= kMaxAdvanceSeconds))
    return "advance needs a number of seconds from 0 to 3600, not \"" + args[0] + "\"";
  ctx.advance(*seconds);
  return {};
}

std::string cmd_frames(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "frames N"); !e.empty()) return e;
  auto n = parse_int(args[0]);
  if (!n || *n < 0 || *n > kMaxFrames)
    return "frames needs a whole number from 0 to 216000, not \"" + args[0] + "\"";
  ctx.frames(*n);
  return {};
}

}  // namespace

void register_play_commands(CommandRegistry& registry) {
  registry.add("boot", cmd_boot);
  registry.add("load", cmd_load);
  registry.add("call", cmd_call);
  registry.add("click", cmd_click);
  registry.add("advance", cmd_advance);
  registry.add("frames", cmd_frames);
}

}  // namespace rr::scenario
