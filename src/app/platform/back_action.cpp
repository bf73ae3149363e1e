#include "app/platform/back_action.hpp"

#include <string>

#include "platform/common/ascii_lower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/keyboard.hpp"
#include "platform/engine/ui.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr::app {

namespace {

bool acknowledges(std::string_view object_name);

std::string back_action_now(Engine& engine, const UiInput& input) {
  // A running match: the HUD pauses and resumes.
  switch (take_game_back_step(engine)) {
    case BackStep::Pause:
      return "pause";
    case BackStep::Resume:
      return "resume";
    case BackStep::None:
      break;
  }
  Button* best = nullptr;
  int best_rank = 0;
  for (const auto& t : input.targets()) {
    Button* b = t.button.get();
    if (!b) continue;
    int r = back_rank(b->game_object().name);
    if (r > best_rank) best = b, best_rank = r;
  }
  // A notice whose only answer is OK ("Not enough cash!"): that answer is its way back.
  if (!best && input.targets().size() == 1) {
    Button* only = input.targets().front().button.get();
    if (only && acknowledges(only->game_object().name)) best = only;
  }
  if (best && best->press()) return "button " + best->game_object().name;
  return "";
}

}  // namespace

namespace {
// Whether `len` characters at `at` of `name` form a word of their own: "No", "btn_no",
// "ExitNoButton", but not the "no" of "Normal" or "Notice".
bool whole_word(std::string_view name, size_t at, size_t len) {
  auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  auto lower_case = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
  bool start_ok = at == 0 || !alpha(name[at - 1]) || (upper(name[at]) && !upper(name[at - 1]));
  bool end_ok = at + len >= name.size() || !lower_case(name[at + len]);
  return start_ok && end_ok;
}

bool acknowledges(std::string_view name) {
  std::string n = ascii_lower(name);
  for (size_t at = n.find("ok"); at != std::string::npos; at = n.find("ok", at + 1))
    if (whole_word(name, at, 2)) return true;
  return false;
}
}  // namespace

int back_rank(std::string_view name) {
  std::string n = ascii_lower(name);
  struct Word {
    const char* word;
    int rank;
  };
  // A confirming answer is never what "back" means, whatever else its name says ("ExitYes").
  for (const char* yes : {"yes", "ok", "confirm"}) {
    std::string word = yes;
    for (size_t at = n.find(word); at != std::string::npos; at = n.find(word, at + 1))
      if (whole_word(name, at, word.size())) return 0;
  }
  static const Word kWords[] = {{"resume", 6}, {"close", 5}, {"back", 5}, {"cancel", 4},
                                {"no", 3},     {"wait", 2},  {"exit", 1}, {"quit", 1}};
  for (const Word& w : kWords) {
    std::string word = w.word;
    bool found = false;
    for (size_t at = n.find(word); at != std::string::npos && !found; at = n.find(word, at + 1))
      found = word != "no" || whole_word(name, at, word.size());
    if (found) return w.rank;
  }
  return 0;
}

std::string back_action(Engine& engine, const UiInput& input) {
  // Screens that read the back key themselves (the game-over screen) see it on the next frame.
  Keyboard::of(engine).press(Key::Escape);
  // As a step of the engine, like any press: what it loads or removes waits until it returns.
  std::string did;
  engine.run_step([&] { did = back_action_now(engine, input); });
  return did;
}

}  // namespace rr::app
