// The keys of the player's controls, by scancode: a key is named by where it sits on the
// keyboard, so W, A, S and D stay in their place on any layout. Each control has any number of
// keys; the settings file names them as SDL names their positions ("W", "Up", "Left Shift").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr::app {

enum class Control {
  Accelerate,
  Reverse,
  SteerLeft,
  SteerRight,
  Brake,
  Fire,
  SwitchWeapon,
  Rescue,
  Back
};
inline constexpr size_t kControlCount = 9;

// The control's name in the settings file ("steer_left") and in the controls list.
std::string_view control_name(Control c);
std::optional<Control> control_named(std::string_view name);

struct KeyBindings {
  // Scancodes (SDL_Scancode values) per control, in Control order.
  std::array<std::vector<int>, kControlCount> keys;

  static KeyBindings defaults();
  // The control a key works, if any (the first control that lists it).
  std::optional<Control> control_of(int scancode) const;
  const std::vector<int>& of(Control c) const { return keys[static_cast<size_t>(c)]; }
  std::vector<int>& of(Control c) { return keys[static_cast<size_t>(c)]; }
  bool operator==(const KeyBindings&) const = default;
};

// The key's name as the settings file writes it; the scancode of a name (any case), 0 if none.
std::string key_name(int scancode);
int key_named(std::string_view name);
// Every name a key may take in the settings file, in the order of the keyboard's scancodes.
std::vector<std::string> key_names();

}  // namespace rr::app
