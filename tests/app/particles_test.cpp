#include "app/render/particles.hpp"

#include <gtest/gtest.h>

namespace rr::app {
namespace {

struct FadeCase {
  float distance, half_size;
  // Equal bounds pin the fade exactly, as 1 and 1 do at 30 m; 0.2 to 0.9 leaves the curve's shape
  // free.
  float lo, hi;  // the fade lies in [lo, hi]
  const char* what;
};

TEST(NearCameraFade, shows_small_sprites_and_hides_those_that_would_fill_the_view) {
  const FadeCase cases[] = {
      {30, 1, 1, 1, "a puff across the arena"},
      {8, 0.8f, 1, 1, "the player's fire seen from the chase camera"},
      {6, 3, 0, 0.05f, "a big smoke ball that would cover half the view"},
      {3, 0.8f, 0.2f, 0.9f, "smoke drifting up to the camera: partly"},
      {0.2f, 0.1f, 0, 0, "a sprite touching the camera"},
      {0, 1, 0, 0, "at the camera itself"},
      {-1, 1, 0, 0, "no distance"},
  };
  for (const FadeCase& c : cases) {
    float f = near_camera_fade(c.distance, c.half_size);
    EXPECT_GE(f, c.lo) << c.what;
    EXPECT_LE(f, c.hi) << c.what;
  }
}

TEST(NearCameraFade, grows_with_distance_for_a_sprite_of_one_size) {
  float last = 0;
  for (float d = 0.1f; d < 40; d += 0.1f) {
    float f = near_camera_fade(d, 1.5f);
    // The slack keeps float rounding from counting as a fall.
    EXPECT_GE(f, last - 1e-6f) << "at " << d << " m";
    last = f;
  }
  EXPECT_FLOAT_EQ(last, 1.0f);
}

TEST(Particles, an_explosion_at_the_camera_adds_nothing_to_the_picture) {
  Particles p;
  const Vec3 eye{0, 2, 0};
  p.explosion(eye, 1);
  std::vector<SpriteVertex> blended, added;
  p.build(eye, {1, 0, 0}, {0, 1, 0}, blended, added);
  // Empty lists pass too, so sprites may be left out or written almost transparent.
  for (const auto* v : {&blended, &added})
    for (const SpriteVertex& s : *v) EXPECT_LE(s.a, 2) << "a sprite at the camera shows";
  // The same explosion seen from 40 m away shows.
  blended.clear(), added.clear();
  // Only the eye has changed since the first build, so this proves there was an explosion to hide.
  p.build(eye + Vec3{0, 0, -40}, {1, 0, 0}, {0, 1, 0}, blended, added);
  EXPECT_FALSE(added.empty());
}

// A burst in the player's face costs no more pixels than the cap, each sprite no wider than its
// span; the same burst across the arena is drawn at its own size.
TEST(Particles, a_burst_near_the_camera_covers_no_more_than_the_cap) {
  const Vec3 eye{0, 2, 0}, right{1, 0, 0}, up{0, 1, 0};
  for (float away : {2.5f, 4.0f, 8.0f}) {
    Particles p;
    for (int i = 0; i < 3; ++i) p.explosion(eye + Vec3{0, 0, away}, 1.5f);
    p.step(0.2f);
    std::vector<SpriteVertex> blended, added;
    p.build(eye, right, up, blended, added);
    ASSERT_FALSE(blended.empty() && added.empty()) << away << " m";
    float all = sprite_coverage(blended, eye) + sprite_coverage(added, eye);
    EXPECT_LE(all, Particles::kMaxCoverage * 1.01f) << away << " m";
    for (const auto* v : {&blended, &added})
      for (size_t i = 0; i < v->size(); i += 6)
        EXPECT_LE(sprite_coverage({v->begin() + i, v->begin() + i + 6}, eye),
                  Particles::kMaxSpan * Particles::kMaxSpan * 1.01f);
  }
  // Far away: the sprites keep their sizes (the flash is 3 m across at its start).
  Particles far;
  far.explosion(eye + Vec3{0, 0, 60}, 1);
  std::vector<SpriteVertex> blended, added;
  far.build(eye, right, up, blended, added);
  ASSERT_GE(added.size(), 6u);
  float side =
      distance(Vec3{added[0].x, added[0].y, added[0].z}, Vec3{added[1].x, added[1].y, added[1].z});
  EXPECT_NEAR(side, 3.0f, 0.01f);
}

}  // namespace
}  // namespace rr::app
