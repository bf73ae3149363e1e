/*
 * Handles a touch of the checkpoint in two halves. The scoring half runs for the player's tag
 * alone and feeds the clock, the counter, its label, the event records and the mission test; the
 * moving half runs for whatever entered. Added time does not depend on the match's outcome, but
 * counting does.
 */
#include "match/checkpoint.hpp"

#include <string>

#include "events/match_events.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "platform/common/saturating.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "progress/object_tags.hpp"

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
    // Without a match manager there is no outcome to ask, and the checkpoint still counts.
    if (!outcome || outcome->counting()) {
      CustomGameManager& counters = CustomGameManager::Instance();
      counters.checkPoints = saturating_add(counters.checkPoints, 1);
      if (auto* label = checkpoint.get()) label->text = std::to_string(counters.checkPoints);
      GameManager_687* manager = GameManager_687::instance.get();
      const Mission* mission = manager ? manager->current_mission() : nullptr;
      MatchEvents::of(engine()).next().checkpoints.push_back(
          {counters.checkPoints, mission ? mission->chasepoint : 0, game_object().position()});
      // Comes after the counter and the record, because the test reads the counter and may decide
      // the match on the spot.
      if (manager) manager->checkMission();
    }
  }
  if (spawnpoint.empty()) {
    Log::info("CHECKPOINT: no places to move to; the checkpoint stays where it is");
    return;
  }
  // The list is known not to be empty here. The draw does not exclude the present place, so the
  // checkpoint may stay put.
  spawncounter = engine().random().range(0, static_cast<int32_t>(spawnpoint.size()));
  ObjectRef place = spawnpoint[static_cast<size_t>(spawncounter)];
  if (!place) {
    Log::info("CHECKPOINT: place " + std::to_string(spawncounter) + " has been removed");
    return;
  }
  game_object().set_position_and_rotation(place->position(), place->rotation());
}

}  // namespace rr
