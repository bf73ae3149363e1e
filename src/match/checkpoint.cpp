#include "match/checkpoint.hpp"

#include <string>

#include "progress/object_tags.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "platform/common/saturating.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {

void CHECKPOINT::describe(TypeBuilder<CHECKPOINT>& t) {
  t.field("spawnpoint", &CHECKPOINT::spawnpoint)
      .field("spawncounter", &CHECKPOINT::spawncounter)
      .field("countDown", &CHECKPOINT::countDown)
      .field("checkpoint", &CHECKPOINT::checkpoint);
}

void CHECKPOINT::awake() {
  game_object().tag = kCheckpointTag;
}

void CHECKPOINT::on_trigger_enter(ObjectRef other) {
  if (auto* source = audioSource.get()) source->play();
  if (other && other->tag == kPlayerTag) {
    if (auto* timer = countDown.get()) timer->AddTime();
    const MatchOutcome* outcome = GameManager_687::current_outcome();
    if (!outcome || outcome->counting()) {
      CustomGameManager& counters = CustomGameManager::Instance();
      counters.checkPoints = saturating_add(counters.checkPoints, 1);
      if (auto* label = checkpoint.get()) label->text = std::to_string(counters.checkPoints);
      if (auto* manager = GameManager_687::instance.get()) manager->checkMission();
    }
  }
  if (spawnpoint.empty()) {
    Log::info("CHECKPOINT: no places to move to; the checkpoint stays where it is");
    return;
  }
  spawncounter = engine().random().range(0, static_cast<int32_t>(spawnpoint.size()));
  ObjectRef place = spawnpoint[static_cast<size_t>(spawncounter)];
  if (!place) {
    Log::info("CHECKPOINT: place " + std::to_string(spawncounter) + " has been removed");
    return;
  }
  game_object().set_position_and_rotation(place->position(), place->rotation());
}

}  // namespace rr
