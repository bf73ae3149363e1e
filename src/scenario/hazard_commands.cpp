// The hazards' commands: the back key, and expectations for values drawn at random (the
// game-over bonus), which a script can bound but not name.
//   key escape                           the back key goes down before the next frame
//   expect pref-within KEY LOW HIGH      an integer key holds a value in LOW..HIGH (inclusive)
//   expect text+pref TYPE.FIELD "PREFIX" KEY
//                                        the text shown is PREFIX followed by the integer key
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/keyboard.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/command_registry.hpp"
#include "scenario/core_command_parts.hpp"
#include "scenario/scene_lookup.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

std::string cmd_key(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "key escape"); !e.empty()) return e;
  if (args[0] != "escape") return "key knows only escape, not \"" + args[0] + "\"";
  Keyboard::of(ctx.engine).press(Key::Escape);
  return {};
}

std::string cmd_expect_pref_within(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 3, 3, "expect pref-within KEY LOW HIGH"); !e.empty()) return e;
  auto low = parse_int(args[1]);
  auto high = parse_int(args[2]);
  if (!low || !high) return "expect pref-within needs whole numbers LOW and HIGH";
  PreferenceStore& prefs = ctx.engine.prefs();
  if (prefs.type_of(args[0]) != PreferenceStore::Type::Int)
    return "expected pref " + args[0] + " to hold an integer";
  int32_t actual = prefs.get_int(args[0]);
  if (actual >= *low && actual <= *high) return {};
  return "expected pref " + args[0] + " within " + args[1] + ".." + args[2] + ", found " +
         std::to_string(actual);
}

// The Text on the object a reference field holds (or the first one below it).
Text* text_of(Context& ctx, const std::string& field, std::string* error) {
  auto object = field_object(ctx.engine, field, error);
  if (!object) return nullptr;
  GameObject* g = object->get();
  if (!g) {
    *error = field + " holds no object";
    return nullptr;
  }
  Text* text = g->get_component<Text>();
  if (!text) text = g->get_component_in_children<Text>(true);
  if (!text) *error = field + " holds <" + g->name + ">, which has no Text";
  return text;
}

std::string cmd_expect_text_pref(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 3, 3, "expect text+pref TYPE.FIELD \"PREFIX\" KEY"); !e.empty())
    return e;
  std::string error;
  Text* text = text_of(ctx, args[0], &error);
  if (!text) return error;
  std::string want = args[1] + std::to_string(ctx.engine.prefs().get_int(args[2]));
  if (text->text == want) return {};
  return "expected the text of " + args[0] + " to be \"" + want + "\" (" + args[2] + "), it is \"" +
         text->text + "\"";
}

}  // namespace

void register_hazard_commands(CommandRegistry& registry) {
  registry.add("key", cmd_key);
  registry.add("expect pref-within", cmd_expect_pref_within);
  registry.add("expect text+pref", cmd_expect_text_pref);
}

}  // namespace rr::scenario
