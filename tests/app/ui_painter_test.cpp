// How the painter draws a slider: the track fills only up to the knob, so the value reads at a
// glance.
#include "app/ui/ui_painter.hpp"

#include <gtest/gtest.h>

#include "app/ui/palette.hpp"
#include "flow/ui/widgets.hpp"
#include "gl_fixture.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {
namespace {

using rr::app::testing::mean;
using rr::app::testing::Rgb;

class SliderLook : public rr::app::testing::GlTest {};

// A slider at 0.25 on a 1920x1080 canvas drawn at that size: its left quarter is the fill
// colour and the rest of the track is not (the bar image the slider sits on used to show
// through as a full bar whatever the value).
TEST_F(SliderLook, the_track_is_filled_up_to_the_knob_and_empty_after_it) {
  Engine engine;
  ObjectRef canvas = flow::make_canvas(engine, "Canvas");
  Ref<Slider> slider = flow::make_slider(engine, canvas, "Volume",
                                         flow::at({0.5f, 0.5f}, {}, {1000, 40}), 0.25f, {});
  ASSERT_TRUE(slider);
  Image8 img = draw(engine, 1920, 1080);
  // The slider spans x 460..1460 and y 520..560; the knob sits at x 710.
  auto green = [](Rgb c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60; };
  Rgb filled = mean(img, 500, 537, 150, 6);
  EXPECT_TRUE(green(filled)) << filled.r << " " << filled.g << " " << filled.b;
  // Past the knob, both on the track and in the slider's box above and below it.
  for (int x : {800, 1100, 1400})
    for (int y : {523, 537, 551}) {
      Rgb empty = mean(img, x, y, 40, 6);
      EXPECT_FALSE(green(empty)) << "the slider at " << x << "," << y
                                 << " reads as filled: " << empty.r << " " << empty.g << " "
                                 << empty.b;
    }
}

}  // namespace
}  // namespace rr::app
