/*
 * Runs one train object through two timed calls that schedule each other: DeActivate sets the
 * wait, and ActivateTrain moves the train and starts the next run. Both start() and ActivateTrain
 * first call pick_point(), which leaves its choice in the shared field point. An early return from
 * either schedules nothing, so the runs end there.
 */
#include "match/train_initer.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

void TrainIniter::describe(TypeBuilder<TrainIniter>& t) {
  t.op("DeActivate", &TrainIniter::DeActivate).op("ActivateTrain", &TrainIniter::ActivateTrain);
  t.field("SpawnPoint", &TrainIniter::SpawnPoint)
      .field("Train", &TrainIniter::Train)
      .field("point", &TrainIniter::point)
      .field("tempTrain", &TrainIniter::tempTrain);
}

void TrainIniter::awake() {
  instance = ref<TrainIniter>();
}

bool TrainIniter::pick_point() {
  if (SpawnPoint.empty()) {
    Log::info("TrainIniter: no SpawnPoint; no train run");
    return false;
  }
  point = engine().random().range(0, static_cast<int32_t>(SpawnPoint.size()));
  // A spawn point that is gone is not replaced by another draw, so one bad pick ends the schedule
  // even if other points remain.
  if (!SpawnPoint[static_cast<size_t>(point)]) {
    Log::info("TrainIniter: SpawnPoint " + std::to_string(point) + " is gone; no train run");
    return false;
  }
  return true;
}

void TrainIniter::start() {
  if (!pick_point()) return;
  if (!Train) {
    Log::info("TrainIniter: no Train template; no train run");
    return;
  }
  GameObject& place = *SpawnPoint[static_cast<size_t>(point)];
  tempTrain = engine().instantiate(Train, place.position(), place.rotation());
  // AI drivers keep off the track while the train comes toward them.
  VehicleKit::of(engine()).add_hazard_lane({tempTrain, kLaneHalfWidth});
  invoke("DeActivate", kRunSeconds);
}

void TrainIniter::DeActivate() {
  // With 20 s of running and a wait of 5..9 s, placements are 25..29 s apart.
  invoke("ActivateTrain", static_cast<float>(engine().random().range(kWaitLow, kWaitHigh)));
}

void TrainIniter::ActivateTrain() {
  if (!pick_point()) return;
  GameObject* train = tempTrain.get();
  if (!train) {
    Log::info("TrainIniter: the train is gone; no further runs");
    return;
  }
  GameObject& place = *SpawnPoint[static_cast<size_t>(point)];
  // The same object is reused, so the hazard lane registered in start() still refers to the
  // running train.
  train->set_position_and_rotation(place.position(), place.rotation());
  train->set_active(true);
  invoke("DeActivate", kRunSeconds);
}

}  // namespace rr
