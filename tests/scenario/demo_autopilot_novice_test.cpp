// The autopilot's novice setting plays as a new player would: it acts on a look only every so
// often, its steering wanders, and it aims loosely; the full-skill driver does none of that.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "scenario/demo_autopilot.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::scenario {
namespace novice_test {

struct Drive {
  int steer_changes = 0, frames = 0;
  int shortest_hold = 1 << 30;  // fewest frames the controls stayed unchanged between changes
  float max_throttle = -2;
};

Drive drive(const AutopilotSettings& settings, float seconds) {
  std::ostringstream out, err;
  ScenarioRunner runner(scenario_game_setup, out, err);
  // A level whose rivals keep coming: the driver has something to change its mind about.
  EXPECT_EQ(runner.run_text("seed 4\npref int Level 2\nload GamePlay_687\nframes 1\n", "novice"),
            kPassed);
  Engine& e = *runner.engine();
  DemoAutopilot pilot(e, settings);
  Drive d;
  float last = 0;
  DriverInput before;
  int held = 0, changes = 0;
  for (float t = 0; t < seconds; t += 1.0f / 60, ++d.frames) {
    DriverInput in = pilot.read();
    if (std::fabs(in.steer - last) > 1e-4f) ++d.steer_changes;
    last = in.steer;
    bool changed = std::fabs(in.steer - before.steer) > 1e-4f ||
                   std::fabs(in.throttle - before.throttle) > 1e-4f ||
                   std::fabs(in.brake - before.brake) > 1e-4f;
    if (changed) {
      // The first hold began before the drive was watched.
      if (changes++ > 0) d.shortest_hold = std::min(d.shortest_hold, held);
      held = 0;
    }
    ++held;
    before = in;
    d.max_throttle = std::max(d.max_throttle, in.throttle);
    e.frame(1.0f / 60);
  }
  return d;
}

TEST(NoviceAutopilot, acts_on_a_look_only_every_so_often) {
  AutopilotSettings steady = AutopilotSettings::novice(3);
  steady.steer_noise = 0;  // the held decisions alone
  Drive novice = drive(steady, 12);
  Drive expert = drive(AutopilotSettings{}, 12);
  int reaction = static_cast<int>(steady.reaction_seconds * 60) - 1;
  ASSERT_LT(novice.shortest_hold, 1 << 30) << "it changed its mind at least twice";
  EXPECT_GE(novice.shortest_hold, reaction) << "a change of mind at most once per reaction time";
  EXPECT_LT(expert.shortest_hold, reaction) << "the full-skill driver acts at once";
}

TEST(NoviceAutopilot, its_hands_wander_and_its_settings_are_a_novices) {
  AutopilotSettings n = AutopilotSettings::novice(3);
  EXPECT_GT(n.reaction_seconds, 0);
  EXPECT_GT(n.steer_noise, 0);
  EXPECT_LT(n.lead_share, 1) << "it does not lead a moving target fully";
  EXPECT_GT(n.aim_slack, 0) << "it fires at rivals that are not quite in line";
  AutopilotSettings held = n;
  held.steer_noise = 0;
  Drive wobbly = drive(n, 4), steady = drive(held, 4);
  EXPECT_GT(wobbly.steer_changes, steady.steer_changes * 2) << "the noise moves the wheel";
  EXPECT_LE(wobbly.max_throttle, n.max_throttle + 1e-6f);
}

}  // namespace novice_test
}  // namespace rr::scenario
