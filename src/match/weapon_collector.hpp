// The weapon pickup: any touch plays its sound; the player's touch reloads the current weapon,
// re-enables the fire button and sends the pickup to another random place. It never disappears.
#pragma once

#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"

namespace rr {

class WeaponCollector : public ComponentOf<WeaponCollector> {
 public:
  static constexpr const char* kTypeName = "WeaponCollector";
  static void describe(TypeBuilder<WeaponCollector>& t);

  std::vector<ObjectRef> SpawnPointWeapon;  // places (position and rotation)
  ObjectRef FireButton;                     // unused: the HUD's fire button is the one switched
  Ref<AudioSource> source;
  int32_t spawncounter = 0;

  void on_trigger_enter(ObjectRef other) override;
};

}  // namespace rr
