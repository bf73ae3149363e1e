// expect ...: each compares what the game shows or holds with what the script says, and fails
// with both.
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/core_command_parts.hpp"
#include "scenario/scene_lookup.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

std::string quote(const std::string& s) {
  return "\"" + s + "\"";
}
const char* yes_no(bool b) {
  return b ? "yes" : "no";
}

// Searches only the lines after ctx.log_mark and moves the mark past the match. A run of these
// commands therefore checks order as well as presence, and one log line cannot satisfy two of
// them. A failure leaves the mark where it was.
std::string cmd_expect_log(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "expect log \"TEXT\""); !e.empty()) return e;
  const std::string& text = args[0];
  std::vector<std::string> after = ctx.log.lines_from(ctx.log_mark);
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == text) {
      ctx.log_mark += i + 1;
      return {};
    }
  }
  std::string msg =
      "expected the log line " + quote(text) + " after log line " + std::to_string(ctx.log_mark);
  // This second search serves the message only and cannot turn the failure into a pass. A hit at
  // or before the mark tells the script's writer that the line was logged, but earlier than the
  // script expects it.
  std::vector<std::string> before = ctx.log.lines();
  for (size_t i = 0; i < ctx.log_mark && i < before.size(); ++i) {
    if (before[i] == text) {
      msg += "; it appeared earlier, at log line " + std::to_string(i + 1);
      break;
    }
  }
  return msg;
}

// The first log line after the mark that `matches`, with the failure message naming it.
template <class Match>
std::string no_log_line(Context& ctx, const std::string& what, bool exact, Match matches) {
  // Looks at what has been logged since the mark up to this moment, so a line that arrives later
  // goes unnoticed. The mark stays put, and a following expect log still sees the same lines.
  std::vector<std::string> after = ctx.log.lines_from(ctx.log_mark);
  for (size_t i = 0; i < after.size(); ++i) {
    if (matches(after[i]))
      return "expected no log line " + what + " after log line " + std::to_string(ctx.log_mark) +
             ", but log line " + std::to_string(ctx.log_mark + i + 1) + " is " +
             (exact ? std::string("one") : quote(after[i]));
  }
  return {};
}

// Passes exact as true because the message already quotes the whole text; the offending line is
// then called "one" instead of being repeated.
std::string cmd_expect_no_log(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "expect no-log \"TEXT\""); !e.empty()) return e;
  return no_log_line(ctx, quote(args[0]), true,
                     [&](const std::string& line) { return line == args[0]; });
}

std::string cmd_expect_no_log_prefix(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "expect no-log-prefix \"TEXT\""); !e.empty()) return e;
  // Every line starts with the empty text, so an empty prefix would fail on whatever line came
  // next. It is refused as a mistake in the script.
  if (args[0].empty()) return "expect no-log-prefix needs a TEXT that is not empty";
  return no_log_line(ctx, "starting with " + quote(args[0]), false, [&](const std::string& line) {
    // A line shorter than the prefix is compared over its whole length and comes out unequal, so
    // no length test is needed first.
    return line.compare(0, args[0].size(), args[0]) == 0;
  });
}

// Compares by the type the key holds; a missing key reads as 0 or as empty text.
std::string cmd_expect_pref(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "expect pref KEY VALUE"); !e.empty()) return e;
  const std::string& key = args[0];
  const std::string& want = args[1];
  PreferenceStore& prefs = ctx.engine.prefs();
  PreferenceStore::Type type = prefs.type_of(key);
  auto mismatch = [&](const std::string& actual) {
    return "expected pref " + key + " = " + want + ", found " + actual;
  };
  // A missing key has no type to go by, so the wanted value decides: one that parses as a number
  // takes the numeric path below, where the key reads as 0, and anything else is compared as text
  // here.
  if (type == PreferenceStore::Type::Text ||
      (type == PreferenceStore::Type::Missing && !parse_float(want))) {
    std::string actual = prefs.get_string(key);
    if (actual == want) return {};
    return mismatch(type == PreferenceStore::Type::Missing ? "no such key"
                                                           : quote(actual) + " (text)");
  }
  auto expected = parse_float(want);
  // Only a key that holds a number can fail here, since a missing key with such a value went down
  // the text path above.
  if (!expected) return mismatch(std::to_string(prefs.get_int(key)) + " (a number)");
  if (type == PreferenceStore::Type::Float) {
    float actual = prefs.get_float(key);
    if (floats_match(actual, *expected)) return {};
    return mismatch(value_to_string(Value{actual}) + " (float)");
  }
  int32_t actual = prefs.get_int(key);
  auto expected_int = parse_int(want);
  // A whole number is compared as an integer, because a float cannot tell large neighbours apart:
  // 16777217 would round to 16777216. A value that parse_int refuses but parse_float accepts is
  // compared with floats_match.
  if (expected_int ? actual == *expected_int : floats_match(actual, *expected)) return {};
  return mismatch(std::to_string(actual) +
                  (type == PreferenceStore::Type::Missing ? " (no such key)" : " (int)"));
}

std::string cmd_expect_scene(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "expect scene NAME"); !e.empty()) return e;
  const std::string& actual = ctx.engine.active_scene_name();
  if (actual == args[0]) return {};
  return "expected scene " + quote(args[0]) + ", the active scene is " +
         (actual.empty() ? std::string("none") : quote(actual));
}

// The object that TYPE.FIELD holds, or the object of that name when the word has no dot.
std::optional<ObjectRef> target_object(Context& ctx, const std::string& what, std::string* error) {
  // A name that finds nothing gives an empty ObjectRef inside a filled optional and leaves error
  // untouched, so callers must test the reference too. Any word with a dot is taken as a field,
  // which puts objects with a dot in their name out of reach here.
  if (what.find('.') == std::string::npos) return ctx.engine.find_by_name(what);
  return field_object(ctx.engine, what, error);
}

// Accepts just these two words in lower case; the callers turn an empty result into their own
// message.
std::optional<bool> parse_yes_no(const std::string& word) {
  if (word == "yes") return true;
  if (word == "no") return false;
  return std::nullopt;
}

std::string cmd_expect_active(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "expect active TYPE.FIELD|OBJECT yes|no"); !e.empty())
    return e;
  auto want = parse_yes_no(args[1]);
  if (!want) return "expect active needs yes or no, not \"" + args[1] + "\"";
  std::string error;
  auto object = target_object(ctx, args[0], &error);
  if (!object) return error;
  GameObject* g = object->get();
  // A missing object, or one waiting to be removed, counts as inactive. The expectation "no"
  // therefore passes for an object that is already gone, and a misspelt object name passes it as
  // well.
  bool actual = g && !g->pending_removal() && g->active_in_hierarchy();
  if (actual == *want) return {};
  std::string msg =
      "expected " + args[0] + " active: " + yes_no(*want) + ", it is " + yes_no(actual);
  if (!g) msg += " (no such object)";
  if (g && g->active_self() && !actual) msg += " (a parent is inactive)";
  return msg;
}

// The Text on the object (or, failing that, the first one below it); a text field reads as is.
std::string cmd_expect_text(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "expect text TYPE.FIELD|OBJECT \"TEXT\""); !e.empty())
    return e;
  const std::string& want = args[1];
  // A field that holds text fills actual directly and leaves object empty, which skips the
  // component lookup below. In the other cases that pass, object is set and actual is read from
  // its Text.
  ObjectRef object;
  std::string actual;
  if (args[0].find('.') != std::string::npos) {
    std::string error;
    auto value = read_field(ctx.engine, args[0], &error);
    if (!value) return error;
    if (auto* s = std::get_if<std::string>(&*value)) {
      actual = *s;
    } else if (auto* o = std::get_if<ObjectRef>(&*value)) {
      object = *o;
      if (!object) return args[0] + " holds no object";
    } else {
      return args[0] + " holds " + describe_value(*value) + ", not a text or an object";
    }
  } else {
    object = ctx.engine.find_by_name(args[0]);
    if (!object) return "no object named " + quote(args[0]);
  }
  if (GameObject* g = object.get()) {
    Text* text = g->get_component<Text>();
    if (!text) text = g->get_component_in_children<Text>(true);
    if (!text) return args[0] + " holds <" + g->name + ">, which has no Text";
    actual = text->text;
  }
  if (actual == want) return {};
  return "expected the text of " + args[0] + " to be " + quote(want) + ", it is " + quote(actual);
}

std::string cmd_expect_interactable(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "expect interactable TYPE.FIELD|OBJECT yes|no"); !e.empty())
    return e;
  auto want = parse_yes_no(args[1]);
  if (!want) return "expect interactable needs yes or no, not \"" + args[1] + "\"";
  std::string error;
  auto object = target_object(ctx, args[0], &error);
  if (!object) return error;
  GameObject* g = object->get();
  // Unlike expect active, a missing object fails here whichever answer is wanted, as there is no
  // control to ask.
  if (!g) return args[0] + " holds no object";
  // Both branches that go on set this, and the last one returns, so it is never read unset. Button
  // is tried first and decides for an object that also has a Slider. Only the control's own flag
  // is read, so hiding the object does not by itself change the answer.
  bool actual;
  if (Button* b = g->get_component<Button>()) {
    actual = b->interactable;
  } else if (Slider* s = g->get_component<Slider>()) {
    actual = s->interactable;
  } else {
    return args[0] + " holds <" + g->name + ">, which has no Button or Slider";
  }
  if (actual == *want) return {};
  return "expected " + args[0] + " interactable: " + yes_no(*want) + ", it is " + yes_no(actual);
}

// Numbers, bools, texts and object names (or "none" for an empty reference).
bool value_matches(const Value& actual, const std::string& want) {
  // The type the field holds picks how the wanted word is read. A word that does not parse as that
  // type is simply no match, so the caller reports it as an ordinary difference.
  if (auto* b = std::get_if<bool>(&actual)) {
    auto w = parse_bool(want);
    return w && *w == *b;
  }
  if (auto* i = std::get_if<int32_t>(&actual)) {
    auto w = parse_int(want);
    return w && *w == *i;
  }
  if (auto* f = std::get_if<float>(&actual)) {
    auto w = parse_float(want);
    return w && floats_match(*f, *w);
  }
  if (auto* s = std::get_if<std::string>(&actual)) return *s == want;
  if (auto* o = std::get_if<ObjectRef>(&actual)) {
    GameObject* g = o->get();
    // An object that no longer exists reads like an empty reference and matches "none".
    return g ? g->name == want : want == "none";
  }
  return false;
}

std::string cmd_expect_field(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "expect field TYPE.FIELD[INDEX] VALUE"); !e.empty())
    return e;
  std::string error;
  auto value = read_field(ctx.engine, args[0], &error);
  if (!value) return error;
  // The field was found but its type has no comparison. Without this test value_matches would
  // return false and the failure would look like a wrong value.
  if (std::holds_alternative<std::monostate>(*value))
    return args[0] + " is a field that cannot be compared (not a number, bool, text or object)";
  if (value_matches(*value, args[1])) return {};
  return "expected " + args[0] + " = " + args[1] + ", it is " + describe_value(*value);
}

}  // namespace

// The words registered here are not part of args: for "expect log" the handler finds TEXT in
// args[0]. The usage text in each arity check repeats these words, so change both together.
void register_expect_commands(CommandRegistry& registry) {
  registry.add("expect log", cmd_expect_log);
  registry.add("expect no-log", cmd_expect_no_log);
  registry.add("expect no-log-prefix", cmd_expect_no_log_prefix);
  registry.add("expect pref", cmd_expect_pref);
  registry.add("expect scene", cmd_expect_scene);
  registry.add("expect active", cmd_expect_active);
  registry.add("expect text", cmd_expect_text);
  registry.add("expect interactable", cmd_expect_interactable);
  registry.add("expect field", cmd_expect_field);
}

}  // namespace rr::scenario
