// The train's schedule: one train per match, created at a random spawn point when the match
// starts; 20 s after each placement it waits a further 5..9 whole seconds (still driving), then is
// put back at a random spawn point, facing along it, for another run.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/template.hpp"

namespace rr {

class TrainIniter : public ComponentOf<TrainIniter> {
 public:
  static constexpr const char* kTypeName = "TrainIniter";
  static void describe(TypeBuilder<TrainIniter>& t);

  static constexpr float kRunSeconds = 20.0f;
  static constexpr int32_t kWaitLow = 5;
  static constexpr int32_t kWaitHigh = 10;  // excluded
  static constexpr float kLaneHalfWidth = 4.0f;

  // The most recently created spawner.
  static inline Ref<TrainIniter> instance;

  std::vector<ObjectRef> SpawnPoint;  // places; the train faces along each one's forward
  Template Train;                     // carries a TrainController
  int32_t point = 0;
  ObjectRef tempTrain;

  void DeActivate();
  void ActivateTrain();

  void awake() override;
  void start() override;

 private:
  // A new random index into SpawnPoint, or false (and a log line) when there is none.
  bool pick_point();
};

}  // namespace rr
