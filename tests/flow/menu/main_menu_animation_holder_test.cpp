/*
 * Checks the menu intro, which slides header elements into place first and then the right and left
 * elements in pairs. Each test builds rectangles away from their target, hands them to the
 * animation component and steps frames until they should rest at the zero position. The waits
 * between slides follow the time scale, while a slide already running does not.
 */
#include "flow/menu/main_menu_animation_holder.hpp"

#include <gtest/gtest.h>

#include "flow/flow_fixture.hpp"
#include "flow/ui/widgets.hpp"

namespace rr::testing {
namespace {

class IntroTest : public FlowTest {
 protected:
  ObjectRef element(const std::string& name, Vec3 start) {
    return flow::make_rect(engine, canvas, name, flow::at({0.5f, 0.5f}, start, {100, 50}));
  }
  static Vec3 where(ObjectRef o) { return o->get_component<RectTransform>()->anchored_position; }
  // The lists are assigned before creation is flushed, so the intro finds them filled when it
  // starts. An empty list is allowed and leaves out that group.
  MainMenuAnimationHolder& holder(std::vector<ObjectRef> right, std::vector<ObjectRef> left,
                                  std::vector<ObjectRef> header) {
    ObjectRef o = engine.create_object("Intro");
    auto& h = o->add_component<MainMenuAnimationHolder>();
    h.objects_Right = std::move(right);
    h.objects_Left = std::move(left);
    h.headerObjects = std::move(header);
    engine.flush_creation();
    return h;
  }
  // Initialised after the base fixture's members, so the engine already exists, and before SetUp()
  // runs.
  ObjectRef canvas = flow::make_canvas(engine, "Canvas");
};

TEST_F(IntroTest, HeaderSpringsInBeforeThePairsWhichAllComeToRest) {
  ObjectRef title = element("Title", {0, 400, 0});
  std::vector<ObjectRef> right{element("R0", {1400, 0, 0}), element("R1", {1400, 0, 0})};
  std::vector<ObjectRef> left{element("L0", {-1400, 0, 0}), element("L1", {-1400, 0, 0})};
  holder(right, left, {title});
  // 47 frames let the header arrive while the first pair has not moved at all. Another 60 frames
  // bring in both pairs.
  run(0.78f);
  EXPECT_EQ(where(title), Vec3{});
  EXPECT_EQ(where(right[0]), (Vec3{1400, 0, 0})) << "pairs wait for the header";
  run(1.0f);
  for (auto& o : right) EXPECT_EQ(where(o), Vec3{});
  for (auto& o : left) EXPECT_EQ(where(o), Vec3{});
}

TEST_F(IntroTest, TimeScaleZeroHoldsTheWaitsButNotARunningSlide) {
  ObjectRef title = element("Title", {0, 400, 0});
  holder({}, {}, {title});
  // After 21 frames the slide is under way. Stopping time any earlier would hold the wait before
  // it, and the title would never arrive.
  run(0.35f);  // the header slide has begun
  engine.set_time_scale(0);
  run(1.0f);
  EXPECT_EQ(where(title), Vec3{});
}

TEST_F(IntroTest, AShortLeftListIsReportedAndTheUnpairedElementsStillArrive) {
  std::vector<ObjectRef> right{element("R0", {1400, 0, 0}), element("R1", {1400, 0, 0}),
                               element("R2", {1400, 0, 0})};
  // One left element faces three on the right, so R1 and R2 have no partner. They must still reach
  // their place.
  std::vector<ObjectRef> left{element("L0", {-1400, 0, 0})};
  holder(right, left, {});
  run(2.0f);
  for (auto& o : right) EXPECT_EQ(where(o), Vec3{});
  EXPECT_EQ(where(left[0]), Vec3{});
  bool reported = false;
  // A find() result of 0 means the message stands at the very start of the line.
  for (const auto& line : log.lines())
    reported = reported || line.find("MainMenuAnimationHolder: objects_Left has 1") == 0;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace rr::testing
