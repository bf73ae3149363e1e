// The match manager of the gameplay scene: reads the chosen level, spawns that level's AI cars at
// random spawn points, records the match time, tests the mission when a counter grows, and shows
// the result panel one second after the match's first result, win or loss. Reached through
// `instance`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/match_outcome.hpp"
#include "match/mission.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/template.hpp"

namespace rr {

class GameManager_687 : public ComponentOf<GameManager_687> {
 public:
  static constexpr const char* kTypeName = "GameManager_687";
  static void describe(TypeBuilder<GameManager_687>& t);

  // The match manager of the running match; tests as false once its scene is gone.
  static inline Ref<GameManager_687> instance;

  std::vector<Template> EnemeyCar;
  ObjectRef Success_Store;
  ObjectRef Fail_Store;
  ObjectRef levelCompletedDialog;
  ObjectRef levelFailedDialog;
  // Scene points: marker objects whose position and rotation are used.
  std::vector<ObjectRef> AISpawnPoints;
  std::vector<Mission> missiondata;
  std::string powerUpClip;
  Ref<AudioSource> audioSource;
  int32_t kill = 0;
  int32_t level = 0;
  ObjectRef carsHolder;
  // The match's one result and its way out; see match_outcome.hpp.
  MatchOutcome outcome;

  void CreateAICAR();
  void checkMission();
  void EnableCompleteDialog();
  void CompleteDialog();
  void EnableFailedDialog();
  void FailedDialog();
  void PlayPowerUpAudio();
  void KillEnemy();
  void PlayerKill();

  void awake() override;
  void start() override;

  // The outcome of the running match, or nullptr when there is no match manager.
  static MatchOutcome* current_outcome();

  // The mission of `level`, or nullptr when the level is outside 0..9 or the table is short.
  const Mission* current_mission() const;
};

}  // namespace rr
