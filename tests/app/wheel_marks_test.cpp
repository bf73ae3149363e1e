// What wheels leave and what drifts in the air: a sliding tyre lays marks that fade, a rolling one
// none; each ground's spray is thrown up only where it has one; the weather keeps its motes
// around the camera wherever it goes.
#include "app/render/wheel_marks.hpp"

#include <gtest/gtest.h>

#include "app/render/weather.hpp"

namespace rr::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Both wheels take the same path at the same speed and differ in the fourth value, 6 against 0, so
// that value alone decides who leaves marks.
TEST(WheelMarks, aSlidingTyreMarksTheGroundAndTheMarkFades) {
  WheelMarks marks;
  Particles particles;
  // A step of 0.3 each frame is what a velocity of 18 covers in 1/60 s, so positions and
  // velocities agree.
  for (int i = 0; i < 30; ++i) {
    float x = static_cast<float>(i) * 0.3f;
    marks.step({{1, {x, 0, 0}, {18, 0, 0}, 6, Spray::None},   // sliding
                {2, {x, 0, 3}, {18, 0, 0}, 0, Spray::None}},  // rolling
               kStep, particles);
  }
  // Thirty positions have 29 gaps between them, hence 29 marks and, at six vertices each, 174
  // vertices below.
  EXPECT_EQ(marks.marks(), 29u) << "one mark per frame of the sliding wheel, none of the other";
  std::vector<SpriteVertex> quads;
  marks.build(quads);
  ASSERT_EQ(quads.size(), 29u * 6);
  // The rolling wheel runs at z 3, so a quad of its own would fall far outside this bound.
  for (const SpriteVertex& v : quads) EXPECT_NEAR(v.z, 0, 0.2f) << "along the sliding wheel";
  EXPECT_EQ(particles.count(), 0u) << "plain ground throws nothing up";
  // Ageing has to go on when no wheel is passed in: these are ten seconds of empty steps.
  for (int i = 0; i < 60 * 10; ++i) marks.step({}, kStep, particles);
  EXPECT_EQ(marks.marks(), 0u) << "faded away";
}

TEST(WheelMarks, eachGroundThrowsUpItsOwnSprayOnlyOnceTheCarMoves) {
  struct Case {
    Spray spray;
    Vec3 velocity;
    bool throws;
  };
  const Case cases[] = {{Spray::Splash, {6, 0, 0}, true},
                        {Spray::Dust, {20, 0, 0}, true},
                        {Spray::Snow, {20, 0, 0}, true},
                        {Spray::Splash, {0, 0, 0}, false},
                        {Spray::None, {25, 0, 0}, false}};
  // Fresh marks and particles for each case keep one case's spray out of the next count.
  for (const Case& c : cases) {
    WheelMarks marks;
    Particles particles;
    // The position stays at the origin, so the spray must follow from the velocity handed in.
    for (int i = 0; i < 30; ++i)
      marks.step({{7, {0, 0, 0}, c.velocity, 0, c.spray, true}}, kStep, particles);
    EXPECT_EQ(particles.count() > 0, c.throws) << static_cast<int>(c.spray);
  }
}

TEST(WeatherParticles, theAirKeepsItsMotesAroundTheCameraWhereverItGoes) {
  TerrainLook look;
  look.weather = Weather::Snow;
  look.weather_count = 200;
  WeatherParticles air;
  std::vector<SpriteVertex> near_start, far_away;
  const Vec3 right{1, 0, 0}, up{0, 1, 0};
  for (int i = 0; i < 10; ++i) air.step(look, {0, 2, 0}, kStep);
  air.build({0, 2, 0}, right, up, near_start);
  EXPECT_EQ(air.count(), 200u);
  const Vec3 there{500, 2, -300};
  // The camera jumps 500 along x between two steps, with no frames in between to drift across.
  for (int i = 0; i < 10; ++i) air.step(look, there, kStep);
  air.build(there, right, up, far_away);
  ASSERT_FALSE(far_away.empty());
  for (const SpriteVertex& v : far_away)
    EXPECT_LT(distance(Vec3{v.x, v.y, v.z}, there), 60) << "the motes moved with the camera";
  // The number of quads may differ between the two places, so only half of the first is asked for.
  EXPECT_GT(far_away.size(), near_start.size() / 2);
  look.weather = Weather::None;
  air.step(look, there, kStep);
  EXPECT_EQ(air.count(), 0u) << "clear air when the terrain has none";
}

}  // namespace
}  // namespace rr::app
