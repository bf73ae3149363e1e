// Marks the menu music object to survive scene loads, so the music goes on into the garage and
// beyond. One music object lives per run: a copy that the menu scene makes again when it is
// reloaded removes itself and leaves the first one playing.
#pragma once

#include "platform/engine/component.hpp"

namespace rr {

class MenuMusic : public ComponentOf<MenuMusic> {
 public:
  static constexpr const char* kTypeName = "MenuMusic";

  void awake() override;
};

}  // namespace rr
