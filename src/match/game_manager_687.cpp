/*
 * Runs a match from set-up to result panel. awake() clears the counters, reads the level and
 * spawns its cars; after that checkMission() compares the process-wide counters with the level's
 * mission, and a target reached starts the winning path. A loss comes in through
 * EnableFailedDialog(), which HealthPlayer calls when the player's car is wrecked. Either result
 * must be accepted by `outcome` before it is recorded, and is checked there again when the delayed
 * panel is due. A level without a mission spawns nothing and is never won by the test.
 */
#include "match/game_manager_687.hpp"

#include <string>

#include "events/match_events.hpp"
#include "match/custom_game_manager.hpp"
#include "match/health_player.hpp"
#include "match/match_display.hpp"
#include "match/match_report.hpp"
#include "match/mission_table.hpp"
#include "platform/common/saturating.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "progress/object_tags.hpp"
#include "progress/preference_keys.hpp"

namespace rr {

namespace {
constexpr float kOutcomeDelay = 1.0f;
constexpr int32_t kCarNameLow = 500;
constexpr int32_t kCarNameHigh = 5000;
constexpr const char* kCarNamePrefix = "MyCar";
constexpr const char* kKillLine = "kill :";
constexpr const char* kPlayerDeadLine = "PlayerDead";
}  // namespace

void GameManager_687::describe(TypeBuilder<GameManager_687>& t) {
  // CompleteDialog and FailedDialog must stay registered under these names, since invoke() asks
  // for them by string.
  t.op("CreateAICAR", &GameManager_687::CreateAICAR)
      .op("checkMission", &GameManager_687::checkMission)
      .op("EnableCompleteDialog", &GameManager_687::EnableCompleteDialog)
      .op("CompleteDialog", &GameManager_687::CompleteDialog)
      .op("EnableFailedDialog", &GameManager_687::EnableFailedDialog)
      .op("FailedDialog", &GameManager_687::FailedDialog)
      .op("PlayPowerUpAudio", &GameManager_687::PlayPowerUpAudio)
      .op("KillEnemy", &GameManager_687::KillEnemy)
      .op("PlayerKill", &GameManager_687::PlayerKill);
  t.field("EnemeyCar", &GameManager_687::EnemeyCar)
      .field("Success_Store", &GameManager_687::Success_Store)
      .field("Fail_Store", &GameManager_687::Fail_Store)
      .field("AISpawnPoints", &GameManager_687::AISpawnPoints)
      .field("missiondata", &GameManager_687::missiondata)
      .field("kill", &GameManager_687::kill)
      .field("level", &GameManager_687::level)
      .field("carsHolder", &GameManager_687::carsHolder);
}

void GameManager_687::awake() {
  instance = ref<GameManager_687>();
  // Whatever happened on the way out of the last match (a car wrecked under a break's cover)
  // belongs to no match: every match counts from 0.
  CustomGameManager& counters = CustomGameManager::Instance();
  counters.destroyedCars = 0;
  counters.checkPoints = 0;
  // Must come before CreateAICAR(), which picks its mission by `level`.
  level = engine().prefs().get_int(keys::kLevel);
  CreateAICAR();
}

// Relies on awake() having set `level`; a level without a mission reports no objective.
void GameManager_687::start() {
  instance = ref<GameManager_687>();
  kill = 0;
  if (level >= 0 && level < kLevelCount)
    if (const Mission* mission = current_mission()) report_objective(engine(), *mission);
}

// The pointer leads into the manager itself and is good only as long as the manager is, so fetch
// it for each use and do not store it.
MatchOutcome* GameManager_687::current_outcome() {
  GameManager_687* manager = instance.get();
  return manager ? &manager->outcome : nullptr;
}

// With three missions configured, level 2 gives the last one and level 3 gives nullptr with a log
// line, while a level outside the range gives nullptr silently. The result points into
// missiondata, so changing that list can invalidate it.
const Mission* GameManager_687::current_mission() const {
  if (level < 0 || level >= kLevelCount) return nullptr;
  if (static_cast<size_t>(level) >= missiondata.size()) {
    Log::info("GameManager_687: no mission for level " + std::to_string(level) + " (" +
              std::to_string(missiondata.size()) + " configured)");
    return nullptr;
  }
  return &missiondata[static_cast<size_t>(level)];
}

void GameManager_687::CreateAICAR() {
  if (level < 0 || level >= kLevelCount) return;
  const Mission* mission = current_mission();
  if (!mission) return;
  // Empty lists matter only if cars are asked for: with Enemy at 0 the loop below makes no turn
  // and never indexes them.
  if (mission->Enemy > 0 && (EnemeyCar.empty() || AISpawnPoints.empty())) {
    // Picking from an empty list would index out of range: spawn nothing, keep the clock.
    Log::info("GameManager_687: level " + std::to_string(level) + " asks for " +
              std::to_string(mission->Enemy) + " AI cars but there are " +
              std::to_string(EnemeyCar.size()) + " AI car templates and " +
              std::to_string(AISpawnPoints.size()) + " AI spawn points; no AI car spawned");
  } else {
    Random& random = engine().random();
    const auto templates = static_cast<int32_t>(EnemeyCar.size());
    const auto points = static_cast<int32_t>(AISpawnPoints.size());
    for (int32_t i = 0; i < mission->Enemy; ++i) {
      const Template& car = EnemeyCar[static_cast<size_t>(random.range(0, templates))];
      ObjectRef at = AISpawnPoints[static_cast<size_t>(random.range(0, points))];
      // Position and heading are separate draws, so a car can stand at one point with the rotation
      // of another.
      ObjectRef facing = AISpawnPoints[static_cast<size_t>(random.range(0, points))];
      int32_t number = random.range(kCarNameLow, kCarNameHigh);
      // All four draws are made before this test, so a skipped car uses as many random numbers as
      // a spawned one and the draws for later cars do not shift.
      if (!at || !facing) {
        Log::info("GameManager_687: an AI spawn point has been removed; car skipped");
        continue;
      }
      ObjectRef copy = engine().instantiate(car, at->position(), facing->rotation());
      if (!copy) continue;
      copy->name = kCarNamePrefix + std::to_string(number);
      if (carsHolder) copy->set_parent(carsHolder, true);
    }
  }
  // Also reached when the lists were empty, so the match still gets its length; without a mission
  // the earlier value stays.
  CustomGameManager::Instance().missionTime = mission->matchtime;
}

// Meant to be called after every step of a counter. The counters grow by one, so equality catches
// the step that reaches the target: with Enemy at 4, the fourth wreck wins. Either target is
// enough.
void GameManager_687::checkMission() {
  if (level < 0 || level >= kLevelCount) return;
  const Mission* mission = current_mission();
  if (!mission) return;
  report_objective(engine(), *mission);
  const CustomGameManager& counters = CustomGameManager::Instance();
  if (counters.destroyedCars == mission->Enemy) {
    EnableCompleteDialog();
    return;
  }
  if (counters.checkPoints == mission->chasepoint) EnableCompleteDialog();
}

void GameManager_687::EnableCompleteDialog() {
  // A refused result stops here, so it leaves no record and schedules no panel.
  if (!outcome.decide(MatchResult::Won)) return;
  MatchEvents::of(engine()).next().result = ResultRecord{true, LossReason::None};
  invoke("CompleteDialog", kOutcomeDelay);
}

void GameManager_687::CompleteDialog() {
  // Asked again because a second has passed since the result was accepted, and the panel may no
  // longer be due.
  if (Success_Store && outcome.may_show(MatchResult::Won)) Success_Store->set_active(true);
}

void GameManager_687::EnableFailedDialog() {
  if (!outcome.decide(MatchResult::Lost)) return;
  // Lost without the player's car at zero: the clock ran out.
  LossReason reason = LossReason::TimeUp;
  // Rivals may carry a HealthPlayer too, hence the tag test. take_hit() lowers CurrentHealth
  // before it reports the loss, so a wrecked player already reads 0 or less here; a player still
  // at 12 leaves the reason at TimeUp.
  for (HealthPlayer* health : engine().find_objects_of_type<HealthPlayer>())
    if (health->game_object().tag == kPlayerTag && health->CurrentHealth <= 0)
      reason = LossReason::Wrecked;
  MatchEvents::of(engine()).next().result = ResultRecord{false, reason};
  invoke("FailedDialog", kOutcomeDelay);
}

void GameManager_687::FailedDialog() {
  if (Fail_Store && outcome.may_show(MatchResult::Lost)) Fail_Store->set_active(true);
}

void GameManager_687::PlayPowerUpAudio() {
  if (audioSource) audioSource->play_one_shot(powerUpClip);
}

// `kill` is a tally apart from destroyedCars, and checkMission() does not read it, so this call
// cannot win the match by itself.
void GameManager_687::KillEnemy() {
  kill = saturating_add(kill, 1);
  Log::info(kKillLine + std::to_string(kill));
  if (auto* display = MatchDisplay::current.get()) display->flag_level_complete();
}

// Only logs and flags the display; the loss itself is decided in EnableFailedDialog().
void GameManager_687::PlayerKill() {
  Log::info(kPlayerDeadLine);
  if (auto* display = MatchDisplay::current.get()) display->flag_player_crashed();
}

}  // namespace rr
