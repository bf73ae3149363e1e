// What the match asks of the in-match overlay: the two results, the destroyed-car count, the
// player's health bar and the fire button's reload. The overlay implements it and names itself
// `current` when it wakes, so the match reaches it without knowing the overlay's type.
#pragma once

#include <cstdint>

#include "platform/engine/handles.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class MatchDisplay {
 public:
  // The overlay of the running match; resolves to nullptr when there is none.
  static inline Ref<MatchDisplay> current;

  virtual void flag_level_complete() = 0;
  virtual void flag_player_crashed() = 0;
  virtual void show_destroyed_cars(int32_t count) = 0;
  // Lets the player fire again once a weapon reloads.
  virtual void enable_fire() = 0;
  virtual Ref<Image> health_bar() const = 0;

 protected:
  ~MatchDisplay() = default;
};

}  // namespace rr
