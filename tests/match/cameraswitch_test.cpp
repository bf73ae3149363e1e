/*
 * Checks that each camera operation leaves one of the first three cameras enabled, and that a list
 * too short for it is reported and left untouched.
 */
#include "match/cameraswitch.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

struct SwitchCase {
  void (cameraswitch::*operation)();
  std::array<bool, 3> enabled;
};

class CameraSwitch : public ::testing::TestWithParam<SwitchCase> {
 protected:
  // Builds the cameras as children of the switcher's object. The returned reference points into
  // the fixture's engine, so it must not outlive the test.
  cameraswitch& make(size_t cameras) {
    ObjectRef o = engine.create_object("Cameras");
    auto& s = o->add_component<cameraswitch>();
    for (size_t i = 0; i < cameras; ++i) {
      ObjectRef c = engine.create_object("Cam" + std::to_string(i), o);
      s.cams.push_back(c->add_component<Camera>().ref<Camera>());
    }
    engine.flush_creation();
    return s;
  }
  Engine engine;
};

TEST_P(CameraSwitch, EnablesOneOfTheFirstThreeAndLeavesTheRest) {
  cameraswitch& s = make(4);
  // The extra camera starts disabled, so an operation that touched entries past the third by
  // enabling them would show up here.
  s.cams[3]->set_enabled(false);
  (s.*GetParam().operation)();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s.cams[i]->enabled(), GetParam().enabled[i]) << i;
  EXPECT_FALSE(s.cams[3]->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CameraSwitch,
    ::testing::Values(SwitchCase{&cameraswitch::camMainMove, {true, false, false}},
                      SwitchCase{&cameraswitch::camOneMove, {false, true, false}},
                      SwitchCase{&cameraswitch::camTwoMove, {false, false, true}}));

TEST_F(CameraSwitch, AShortListChangesNothingAndSaysSo) {
  cameraswitch& s = make(2);
  LogCapture log;
  s.camTwoMove();
  // Both cameras are still on, so the length check comes before the first change and no half-made
  // switch is left behind.
  EXPECT_TRUE(s.cams[0]->enabled());
  EXPECT_TRUE(s.cams[1]->enabled());
  EXPECT_TRUE(
      log.contains("cameraswitch.camTwoMove: cams holds 2 cameras, needs 3; nothing switched"));
}

}  // namespace
}  // namespace rr
