/*
 * Translates between controls, scancodes and the names of both. Control names come from a table
 * indexed by the enum's value and key names come from SDL, so both directions of each translation
 * read the same source. A KeyBindings holds the scancode lists that defaults() fills and
 * control_of() searches.
 */
#include "app/platform/key_bindings.hpp"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

namespace rr::app {

namespace {
// Must stay in the order of Control: both lookups cast between the enum's value and the position
// here.
constexpr std::array<std::string_view, kControlCount> kControlNames = {
    "accelerate", "reverse",       "steer_left", "steer_right", "brake",
    "fire",       "switch_weapon", "rescue",     "back"};
}

std::string_view control_name(Control c) {
  return kControlNames[static_cast<size_t>(c)];
}

std::optional<Control> control_named(std::string_view name) {
  auto it = std::find(kControlNames.begin(), kControlNames.end(), name);
  if (it == kControlNames.end()) return std::nullopt;
  return static_cast<Control>(it - kControlNames.begin());
}

KeyBindings KeyBindings::defaults() {
  KeyBindings b;
  b.of(Control::Accelerate) = {SDL_SCANCODE_W, SDL_SCANCODE_UP};
  b.of(Control::Reverse) = {SDL_SCANCODE_S, SDL_SCANCODE_DOWN};
  b.of(Control::SteerLeft) = {SDL_SCANCODE_A, SDL_SCANCODE_LEFT};
  b.of(Control::SteerRight) = {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT};
  b.of(Control::Brake) = {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
  b.of(Control::Fire) = {SDL_SCANCODE_SPACE};
  b.of(Control::SwitchWeapon) = {SDL_SCANCODE_Q};
  b.of(Control::Rescue) = {SDL_SCANCODE_R};
  b.of(Control::Back) = {SDL_SCANCODE_ESCAPE};
  return b;
}

std::optional<Control> KeyBindings::control_of(int scancode) const {
  for (size_t i = 0; i < kControlCount; ++i)
    if (std::find(keys[i].begin(), keys[i].end(), scancode) != keys[i].end())
      return static_cast<Control>(i);
  return std::nullopt;
}

std::string key_name(int scancode) {
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

int key_named(std::string_view name) {
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  // The copy gives SDL the terminating null that a string_view need not have. A name SDL does not
  // know gives SDL_SCANCODE_UNKNOWN, which is 0.
  return SDL_GetScancodeFromName(std::string(name).c_str());
}

std::vector<std::string> key_names() {
  std::vector<std::string> names;
  // SDL_SCANCODE_A is the lowest scancode that SDL gives to a key.
  for (int code = SDL_SCANCODE_A; code < SDL_NUM_SCANCODES; ++code) {
    std::string name = key_name(code);
    // Only names that read back as the same key: SDL gives a few keys one name.
    if (!name.empty() && key_named(name) == code) names.push_back(name);
  }
  return names;
}

}  // namespace rr::app
