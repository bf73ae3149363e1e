// What must hold after every frame of the monkey soak, whatever was pressed: one result dialog per
// match, money moving only by a won match's reward, the game-over bonus or a car's price, the
// unlock growing by one on a win at the frontier only, owned cars staying owned, a time scale of 0
// only while a result dialog or the pause menu that set it is shown, each result dialog
// following the one result the match told, and every car on the arena's floor plan.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/handles.hpp"
#include "scenario/soak.hpp"

namespace rr {
class Engine;
}

namespace rr::scenario {

class SoakInvariants {
 public:
  // The highest level index "UnlockedLevel" can reach: one past the tenth level, once it is won.
  static constexpr int32_t kHighestUnlock = 10;
  static constexpr int32_t kBonusLow = 3000;
  static constexpr int32_t kBonusHigh = 3999;
  static constexpr int kVehicles = 10;

  // `so_far`: the figures of the run before this start of the game.
  SoakInvariants(Engine& engine, SoakFigures so_far);

  // Call after every frame with the log lines that frame wrote; returns what broke, or empty.
  std::string after_frame(const std::vector<std::string>& new_lines);

  const SoakFigures& figures() const { return figures_; }
  // How many scenes have been loaded so far.
  uint64_t scene_loads() const;

 private:
  std::string check_match();
  std::string check_money(const std::vector<std::string>& new_lines, bool won_now);
  std::string check_unlock(bool won_now);
  std::string check_time_scale() const;
  std::string check_cars_inside() const;
  void remember();

  Engine& engine_;
  uint64_t loads_seen_ = 0;
  ComponentId match_{};  // the running match's manager
  int results_this_match_ = 0;
  int results_told_ = 0;  // result records the match published
  bool paid_this_match_ = false;
  bool lost_this_match_ = false;
  bool complete_shown_ = false;
  bool failed_shown_ = false;
  bool bonus_paid_ = false;  // on this visit of the game-over screen
  int32_t total_ = 0;
  int32_t unlocked_ = 0;
  int32_t level_ = 0;
  std::vector<int32_t> owned_;
  SoakFigures figures_;
};

}  // namespace rr::scenario
