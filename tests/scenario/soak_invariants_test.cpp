// The soak's invariants on the real scenes: what a sound game does passes, and each way the
// money, the unlock, the result dialogs or the time scale can go wrong is caught.
#include "scenario/soak_invariants.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::scenario {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps one running game and the invariants watching it. Members are destroyed in reverse order of
// declaration, so the invariants go before the runner whose engine they were given, and the runner
// before its output streams.
class SoakInvariantsTest : public ::testing::Test {
 protected:
  // Runs `script` on the real scenes, then watches from there.
  Engine& play(const std::string& script) {
    runner = std::make_unique<ScenarioRunner>(scenario_game_setup, out, err);
    EXPECT_EQ(runner->run_text(script, "soak_invariants"), kPassed) << err.str();
    invariants = std::make_unique<SoakInvariants>(*runner->engine(), SoakFigures{});
    // Checked before a test changes anything, so that a later report comes from the test's own
    // step and not from the state the script left.
    EXPECT_EQ(invariants->after_frame({}), "") << "a quiet frame breaks nothing";
    return *runner->engine();
  }
  // Runs frames until one breaks an invariant, handing it each frame's log lines; what broke, or
  // empty.
  std::string frames(int n, const std::function<bool()>& until = {}) {
    for (int i = 0; i < n; ++i) {
      runner->engine()->frame(kFrame);
      // Moving seen on by the number of lines read hands each line over once. A test that leaves
      // seen at 0 passes the script's own lines along with its first frame.
      std::vector<std::string> lines = log.lines_from(seen);
      seen += lines.size();
      // Comes before the stop condition, so a frame that meets both is reported as broken.
      if (std::string broke = invariants->after_frame(lines); !broke.empty()) return broke;
      if (until && until()) break;
    }
    return {};
  }
  LogCapture log;
  size_t seen = 0;
  std::ostringstream out, err;
  std::unique_ptr<ScenarioRunner> runner;
  std::unique_ptr<SoakInvariants> invariants;
};

// The figures the tests start from: level 0 is played and is the highest unlocked, 100 is earned
// and Vehicle2 is owned. The fault rows depend on them, as in "went from 0 to 3" for an
// UnlockedLevel set to 3.
constexpr const char* kMatch =
    "seed 9\npref int Level 0\npref int UnlockedLevel 0\npref int TotalEarning 100\npref int "
    "Vehicle2 1\n"
    "load GamePlay_687\nadvance 0.5\n";

TEST_F(SoakInvariantsTest, AWonMatchPaysItsRewardAndUnlocksOnce) {
  Engine& e = play(kMatch);
  // A single hit of a million is to finish the rival, which wins the match.
  e.run_step(
      [&] { e.find_with_tag_first("Rival")->send_message("ApplyDamagPlayer", Value{1e6f}); });
  // Skips what was logged up to and including the hit, so the invariants get only the lines of the
  // frames that follow.
  seen = log.size();
  // Allows 90 frames, or 1.5 seconds, for the dialog to open. An empty answer also comes back when
  // the time runs out, so the next line checks that the dialog is really there.
  EXPECT_EQ(frames(90, [] { return GameManager_687::instance->Success_Store->active_self(); }), "");
  EXPECT_TRUE(GameManager_687::instance->Success_Store->active_self());
  // The 100 from the script plus a reward of 1200. A reward paid twice would give 2500.
  EXPECT_EQ(e.prefs().get_int("TotalEarning"), 1300);
  EXPECT_EQ(invariants->figures().won, 1);
  // Half a second more with the dialog open: the win already counted must not be taken for a new
  // one or for unexplained money.
  EXPECT_EQ(frames(30), "");
}

struct Fault {
  const char* name;
  std::function<void(Engine&)> make;
  const char* fragment;  // of what the invariants must say
};

class SoakInvariantFaults : public SoakInvariantsTest,
                            public ::testing::WithParamInterface<Fault> {};

TEST_P(SoakInvariantFaults, EachFaultIsCaught) {
  const Fault& f = GetParam();
  Engine& e = play(kMatch);
  f.make(e);
  // One frame only, so a fault has to be caught by the first check after it is made.
  const std::string broke = frames(1);
  EXPECT_NE(broke.find(f.fragment), std::string::npos) << broke;
}

// MoneyFromNowhere raises the earnings from 100 to 1100 and MoneyLost drops them to 0. Both expect
// the same message, since a change in either direction needs a cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoakInvariantFaults,
    ::testing::Values(Fault{"MoneyFromNowhere",
                            [](Engine& e) { e.prefs().set_int("TotalEarning", 1100); },
                            "with no win, game-over bonus or purchase"},
                      Fault{"MoneyLost", [](Engine& e) { e.prefs().set_int("TotalEarning", 0); },
                            "with no win, game-over bonus or purchase"},
                      Fault{"UnlockWithoutAWin",
                            [](Engine& e) { e.prefs().set_int("UnlockedLevel", 1); },
                            "with no win"},
                      Fault{"UnlockJumps", [](Engine& e) { e.prefs().set_int("UnlockedLevel", 3); },
                            "went from 0 to 3"},
                      Fault{"OwnedCarLost", [](Engine& e) { e.prefs().set_int("Vehicle2", 0); },
                            "was owned and no longer is"},
                      Fault{"FrozenWithNothingShown", [](Engine& e) { e.set_time_scale(0); },
                            "the time scale is 0"},
                      Fault{"BothResults",
                            [](Engine&) {
                              GameManager_687::instance->Success_Store->set_active(true);
                              GameManager_687::instance->Fail_Store->set_active(true);
                            },
                            "result dialog"},
                      Fault{"ALossThatPays",
                            [](Engine& e) {
                              GameManager_687::instance->Fail_Store->set_active(true);
                              // Runs on the engine directly and not through frames, so the
                              // invariants do not see the loss by itself. Their first look comes
                              // when the success dialog has been opened too.
                              e.frame(kFrame);
                              GameManager_687::instance->Success_Store->set_active(true);
                            },
                            "result dialog"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr::scenario
