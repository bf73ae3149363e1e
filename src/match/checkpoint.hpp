// The checkpoint the player chases: a trigger volume that, when the player's car enters it, adds
// ten seconds to the clock, counts a checkpoint and tests the mission; whatever touched it, it then
// jumps to another random place.
#pragma once

#include <cstdint>
#include <vector>

#include "match/countdown.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class CHECKPOINT : public ComponentOf<CHECKPOINT> {
 public:
  static constexpr const char* kTypeName = "CHECKPOINT";
  static void describe(TypeBuilder<CHECKPOINT>& t);

  // Scene points: marker objects whose position and rotation are used.
  std::vector<ObjectRef> spawnpoint;
  int32_t spawncounter = 0;
  Ref<AudioSource> audioSource;
  Ref<Countdown> countDown;
  Ref<Text> checkpoint;

  void awake() override;
  void on_trigger_enter(ObjectRef other) override;
};

}  // namespace rr
