/*
 * Checks after every frame that the game's results, money, unlocks, time scale and cars obey its
 * rules. It works by comparison: the store's values and the dialogs' visibility are kept from the
 * previous frame, and any change must be explained by an event seen in this one. The match check
 * runs first because it finds the fresh win that the money and unlock checks rely on, and the
 * stored values are refreshed last. Each check returns an empty string when its rule holds,
 * otherwise a message saying what broke.
 */
#include "scenario/soak_invariants.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "events/match_events.hpp"
#include "flow/garage/vehicle_selection_687.hpp"
#include "hud/level_complete_dialog_687.hpp"
#include "hud/level_failed_dialog_687.hpp"
#include "hud/level_reward.hpp"
#include "hud/result_texts.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/car_rescue.hpp"
#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

// The reward is worked out here from the counts on the dialog: 3 checkpoints and 2 cars on a win
// make 60 + 400 + 1000 = 1460.
constexpr int64_t kPerCheckpoint = 20;
constexpr int64_t kPerCar = 200;
constexpr int64_t kPerWin = 1000;

// Counts scene loads: the engine tells every service when a scene has been unloaded.
class SceneLoadCounter : public Service {
 public:
  explicit SceneLoadCounter(Engine&) {}
  void on_scene_unloaded() override { ++loads; }
  uint64_t loads = 0;
};

template <class T>
bool shown(Engine& engine) {
  T* c = engine.find_object_of_type<T>();
  return c && c->is_active_and_enabled();
}

// The number after `prefix` in a dialog's text ("CHECKPOINTS : 3"), or -1.
int64_t number_after(const Text* text, const std::string& prefix) {
  // Real counts start at 0, so -1 can stand for a missing text, another prefix or a tail that is
  // not a number.
  if (!text || text->text.compare(0, prefix.size(), prefix) != 0) return -1;
  auto n = parse_int(text->text.substr(prefix.size()));
  return n ? *n : -1;
}

// Totals are expected to stop at the 32-bit limits instead of wrapping: 2147483000 plus a reward
// of 1460 must read 2147483647.
int32_t clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The counter must be in place before the first checked frame, and the first remember() gives that
// frame something to compare with; without it, progress already in the store would look like a
// sudden change.
SoakInvariants::SoakInvariants(Engine& engine, SoakFigures so_far)
    : engine_(engine), figures_(so_far) {
  engine_.service<SceneLoadCounter>();
  remember();
}

uint64_t SoakInvariants::scene_loads() const {
  auto* counter = engine_.find_service<SceneLoadCounter>();
  return counter ? counter->loads : 0;
}

// Takes the values the next frame is measured against. It must run after the checks, or every
// change would compare equal to itself.
void SoakInvariants::remember() {
  PreferenceStore& prefs = engine_.prefs();
  total_ = prefs.get_int(keys::kTotalEarning);
  unlocked_ = prefs.get_int(keys::kUnlockedLevel);
  level_ = prefs.get_int(keys::kLevel);
  owned_.assign(kVehicles, 0);
  for (int i = 0; i < kVehicles; ++i)
    owned_[static_cast<size_t>(i)] = prefs.get_int(keys::vehicle_key(i));
}

std::string SoakInvariants::after_frame(const std::vector<std::string>& new_lines) {
  const uint64_t loads = scene_loads();
  // A game-over bonus may be paid once per scene, so a scene change allows the next one.
  if (loads != loads_seen_) {
    loads_seen_ = loads;
    bonus_paid_ = false;
  }
  // A win is acted on only in the frame its dialog appears; while the dialog stays up, later
  // frames are not wins and must leave the money alone.
  const bool won_before = complete_shown_;
  std::string broke = check_match();
  const bool won_now = complete_shown_ && !won_before;
  if (broke.empty()) broke = check_money(new_lines, won_now);
  if (broke.empty()) broke = check_unlock(won_now);
  if (broke.empty()) broke = check_time_scale();
  if (broke.empty()) broke = check_cars_inside();
  remember();
  return broke;
}

std::string SoakInvariants::check_match() {
  GameManager_687* manager = GameManager_687::instance.get();
  const ComponentId match = manager ? manager->ref<GameManager_687>().id() : ComponentId{};
  // The manager's component id identifies the match. Having no manager gives the empty id, so
  // leaving a match clears its counts too, and only a real manager counts as a new match.
  if (match != match_) {
    match_ = match;
    results_this_match_ = 0;
    paid_this_match_ = false;
    lost_this_match_ = false;
    complete_shown_ = failed_shown_ = false;
    results_told_ = 0;
    if (manager) {
      ++figures_.matches;
      figures_.highest_level = std::max(figures_.highest_level, manager->level + 1);
    }
  }
  const bool complete = manager && shown<LevelCompleteDialog_687>(engine_);
  const bool failed = manager && shown<LevelFailedDialog_687>(engine_);
  // Counted when a dialog goes from hidden to shown, so one that closes and opens again in the
  // same match counts as a second result and fails below.
  if (complete && !complete_shown_) ++results_this_match_, ++figures_.won;
  if (failed && !failed_shown_) ++results_this_match_, ++figures_.lost, lost_this_match_ = true;
  complete_shown_ = complete;
  failed_shown_ = failed;
  if (complete && failed) return "both result dialogs are shown in the same match";
  // The dialogs follow what the match told, once.
  const MatchEvents& told = MatchEvents::of(engine_);
  // Adds one for each frame in which a result is published, so a match that tells its result again
  // is caught even when both agree.
  if (manager && told.published().result) ++results_told_;
  if (results_told_ > 1) return "the match told " + std::to_string(results_told_) + " results";
  // The told result must already be there, and of the right kind, in the frame where the dialog is
  // first seen.
  const std::optional<ResultRecord>& result = told.result();
  if (complete && !(result && result->won))
    return "the level-complete dialog is shown but the match told no win";
  if (failed && !(result && !result->won))
    return "the level-failed dialog is shown but the match told no loss";
  if (results_this_match_ > 1)
    return std::to_string(results_this_match_) + " result dialogs in one match";
  if (engine_.active_scene_name() == scenes::kGameOver) figures_.game_over_screen = true;
  return {};
}

// Explains a change of the total in a fixed order: a win, no change, a game-over bonus, a
// purchase. Whatever is left over is an error.
std::string SoakInvariants::check_money(const std::vector<std::string>& new_lines, bool won_now) {
  PreferenceStore& prefs = engine_.prefs();
  const int32_t total = prefs.get_int(keys::kTotalEarning);
  // Widened to 64 bits first, as the difference of two 32-bit totals may not fit in 32.
  const int64_t delta = static_cast<int64_t>(total) - total_;
  const std::string was =
      "\"TotalEarning\" went from " + std::to_string(total_) + " to " + std::to_string(total);

  // Comes before the test for no change, so a win that paid nothing is caught as well.
  if (won_now) {
    // The reward the dialog shows and logs must be the rule's, counted from what it shows.
    auto* dialog = engine_.find_object_of_type<LevelCompleteDialog_687>();
    // The dialog is not null here: check_match found it shown earlier in this same frame.
    const int64_t checkpoints = number_after(dialog->checkPointsText.get(), kCheckpointsPrefix);
    const int64_t cars = number_after(dialog->destroyedCarsText.get(), kDestroyedCarsPrefix);
    if (checkpoints < 0 || cars < 0) return "the complete dialog does not show its counts";
    const int64_t reward = checkpoints * kPerCheckpoint + cars * kPerCar + kPerWin;
    // Only this frame's lines are searched, and the last reward line wins if there are several. A
    // line that does not parse counts as no reward logged.
    std::optional<int32_t> logged;
    for (const std::string& line : new_lines)
      if (line.compare(0, std::string(kRewardLine).size(), kRewardLine) == 0)
        logged = parse_int(line.substr(std::string(kRewardLine).size()));
    if (!logged || *logged != clamp32(reward))
      return "the complete dialog shows " + std::to_string(checkpoints) + " checkpoints and " +
             std::to_string(cars) + " cars but did not log \"reward :" + std::to_string(reward) +
             "\"";
    if (lost_this_match_) return "a lost match paid: " + was;
    if (paid_this_match_) return "a match paid twice: " + was;
    // With 500 before and a reward of 1460 the total must be exactly 1960, so another payment in
    // the same frame fails too.
    if (clamp32(static_cast<int64_t>(total_) + reward) != total)
      return was + " on a win paying " + std::to_string(reward);
    paid_this_match_ = true;
    return {};
  }
  if (delta == 0) return {};

  // When one of these conditions fails, such as a second bonus in the same scene, the gain falls
  // through to the error at the end.
  if (delta > 0 && engine_.active_scene_name() == scenes::kGameOver && !bonus_paid_ &&
      prefs.get_string(keys::kGameOver) == keys::kGameOverWon) {
    const int32_t bonus = prefs.get_int(keys::kEarning);
    if (bonus < kBonusLow || bonus > kBonusHigh)
      return "the game-over bonus " + std::to_string(bonus) + " is outside 3000..3999";
    if (clamp32(static_cast<int64_t>(total_) + bonus) != total)
      return was + " on a game-over bonus of " + std::to_string(bonus);
    bonus_paid_ = true;
    return {};
  }

  if (delta < 0) {
    // A purchase: exactly one car became owned, for its price.
    auto* garage = engine_.find_object_of_type<VehicleSelection_687>(true);
    for (int i = 0; i < kVehicles; ++i) {
      // Looks for a vehicle that was at 0 last frame and is at 1 now. The first one found decides:
      // a drop from 5000 to 2000 passes only if its price is 3000. Without a garage to read the
      // price from, it fails.
      if (owned_[static_cast<size_t>(i)] != 0 || prefs.get_int(keys::vehicle_key(i)) != 1) continue;
      if (garage && static_cast<size_t>(i) < garage->vehiclesPrice.size() &&
          garage->vehiclesPrice[static_cast<size_t>(i)] == -delta)
        return {};
      return was + " buying vehicle " + std::to_string(i) + ", which does not cost " +
             std::to_string(-delta);
    }
  }
  return was + " with no win, game-over bonus or purchase to pay for it";
}

// Owned vehicles must stay owned, and the unlocked level may rise only by one step, up to the cap,
// on a win of the newest unlocked level.
std::string SoakInvariants::check_unlock(bool won_now) {
  PreferenceStore& prefs = engine_.prefs();
  for (int i = 0; i < kVehicles; ++i)
    if (owned_[static_cast<size_t>(i)] == 1 && prefs.get_int(keys::vehicle_key(i)) != 1)
      return "vehicle " + std::to_string(i) + " was owned and no longer is";
  const int32_t unlocked = prefs.get_int(keys::kUnlockedLevel);
  if (unlocked == unlocked_) return {};
  const std::string was = "\"UnlockedLevel\" went from " + std::to_string(unlocked_) + " to " +
                          std::to_string(unlocked);
  // Rejects going backwards as well as skipping a level.
  if (unlocked != unlocked_ + 1) return was;
  if (unlocked > kHighestUnlock) return was + ", above " + std::to_string(kHighestUnlock);
  // A win may also be credited in the game-over scene, where no level-complete dialog has just
  // appeared.
  const bool game_over_win = engine_.active_scene_name() == scenes::kGameOver &&
                             prefs.get_string(keys::kGameOver) == keys::kGameOverWon;
  if (!won_now && !game_over_win) return was + " with no win";
  // Uses the level remembered from the previous frame, not the store's present value. Going from 3
  // to 4 needs level index 3; winning a replay of level 1 must not unlock anything.
  if (level_ != unlocked_)
    return was + " on a win of level index " + std::to_string(level_) + ", not the frontier";
  return {};
}

// Relies on the dialog flags check_match set in this frame. Only a scale of exactly 0 is
// questioned; slow motion passes.
std::string SoakInvariants::check_time_scale() const {
  if (engine_.time_scale() != 0) return {};
  if (complete_shown_ || failed_shown_) return {};
  if (UIManager_687* hud = UIManager_687::instance.get())
    if (hud->pauseMenu && hud->pauseMenu->active_in_hierarchy()) return {};
  return "the time scale is 0 in \"" + engine_.active_scene_name() +
         "\" with no result dialog or pause menu shown";
}

}  // namespace rr::scenario

namespace rr::scenario {

// The arena's bounds come from CarRescue, so a scene without one has nothing to check. The first
// car found outside is the one reported.
std::string SoakInvariants::check_cars_inside() const {
  const CarRescue* rescue = engine_.find_object_of_type<CarRescue>();
  if (!rescue) return {};
  for (const Ref<CarController>& ref : VehicleKit::of(engine_).cars()) {
    // Cars that are gone, about to be removed or inactive are skipped, as their position no longer
    // matters to play.
    const CarController* car = ref.get();
    if (!car || car->game_object().pending_removal() || !car->game_object().active_in_hierarchy())
      continue;
    // Tests the object's position as a single point, so a car whose body reaches over the edge
    // still counts as inside.
    const Vec3 p = car->game_object().position();
    if (!rescue->bounds.contains(p)) {
      char where[96];
      std::snprintf(where, sizeof where, " is outside the arena at (%.1f, %.1f, %.1f)", p.x, p.y,
                    p.z);
      return car->game_object().name + where;
    }
  }
  return {};
}

}  // namespace rr::scenario
