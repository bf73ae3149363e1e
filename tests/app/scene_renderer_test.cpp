#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/render/ground_pattern.hpp"
#include "app/render/sky_dome.hpp"
#include "gl_fixture.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app::testing {
namespace {

class SceneRendererTest : public GlTest {
 protected:
  // A camera at `eye` looking at `target`.
  void camera(const Vec3& eye, const Vec3& target) {
    auto cam = engine.create_object("camera");
    cam->add_component<Camera>();
    cam->set_position(eye);
    cam->set_rotation(Quat::look_rotation((target - eye).normalized()));
  }
  ObjectRef thing(const char* mesh, const Vec3& at, const Color& color,
                  const Vec3& size = {1, 1, 1}) {
    auto o = engine.create_object(mesh);
    auto& r = o->add_component<Renderable>();
    r.mesh = mesh;
    r.color = color;
    r.size = size;
    o->set_position(at);
    return o;
  }
  void ground() { thing("ground", {0, -0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, {400, 1, 400}); }
  Engine engine;
};

TEST_F(SceneRendererTest, a_painted_box_in_front_of_the_camera_shows_its_colour) {
  camera({0, 0, -5}, {0, 0, 0});
  thing("box", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, {2, 2, 2});
  Image8 img = draw(engine, 160, 120, 2);
  Rgb c = mean(img, 75, 55, 10, 10);
  EXPECT_GT(c.r, 2.5f * c.g);
  EXPECT_GT(c.r, 2.5f * c.b);
  EXPECT_GT(c.r, 60);
}

TEST_F(SceneRendererTest, faces_toward_the_camera_survive_culling_from_every_side) {
  // A box seen from each axis direction: front faces must not be culled away.
  for (Vec3 eye :
       {Vec3{0, 0, -5}, Vec3{0, 0, 5}, Vec3{5, 0, 0}, Vec3{-5, 0, 0}, Vec3{0, 5, 0.01f}}) {
    Engine e;
    auto cam = e.create_object("camera");
    cam->add_component<Camera>();
    cam->set_position(eye);
    cam->set_rotation(Quat::look_rotation((Vec3{} - eye).normalized()));
    auto box = e.create_object("box");
    auto& r = box->add_component<Renderable>();
    r.color = {0.1f, 0.1f, 0.95f, 1};
    r.size = {2, 2, 2};
    Image8 img = draw(e, 120, 120, 2);
    Rgb c = mean(img, 55, 55, 10, 10);
    EXPECT_GT(c.b, 1.8f * c.r) << "from " << eye.x << "," << eye.y << "," << eye.z;
  }
}

TEST_F(SceneRendererTest, a_box_above_the_ground_casts_a_shadow_away_from_the_sun) {
  camera({0, 30, -0.01f}, {0, 0, 0});  // straight down
  ground();
  thing("box", {0, 4, 0}, {0.5f, 0.5f, 0.5f, 1}, {3, 1, 3});
  Image8 with = draw(engine, 200, 200, 2);
  Engine bare;
  {
    auto cam = bare.create_object("camera");
    cam->add_component<Camera>();
    cam->set_position({0, 30, -0.01f});
    cam->set_rotation(Quat::look_rotation((Vec3{} - Vec3{0, 30, -0.01f}).normalized()));
    auto g = bare.create_object("ground");
    auto& r = g->add_component<Renderable>();
    r.mesh = "ground";
    r.color = {0.5f, 0.5f, 0.5f, 1};
    r.size = {400, 1, 400};
    g->set_position({0, -0.5f, 0});
  }
  Image8 without = draw(bare, 200, 200, 2);
  // The darkest ground spot with the box must be much darker than the same ground without it.
  float darkest_with = 255, darkest_without = 255;
  for (int y = 0; y < 200; y += 4)
    for (int x = 0; x < 200; x += 4) {
      Rgb a = mean(with, x, y, 4, 4), b = mean(without, x, y, 4, 4);
      darkest_with = std::min(darkest_with, a.g);
      darkest_without = std::min(darkest_without, b.g);
    }
  EXPECT_LT(darkest_with, darkest_without * 0.75f);
}

// Where the ground is darker than it is with nothing on it: how many such pixels, their mean
// column and row, and the darkest of them.
struct ShadowSpot {
  int pixels = 0;
  float x = 0, y = 0;
  float darkest = 255;
};
ShadowSpot shadow_spot(const Image8& with, const Image8& without) {
  ShadowSpot s;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      float a = with.at(x, y)[1], b = without.at(x, y)[1];
      if (a < b * 0.8f) {
        ++s.pixels;
        s.x += static_cast<float>(x);
        s.y += static_cast<float>(y);
        // The share of the ground's own light left, so the floor's pattern does not count.
        s.darkest = std::min(s.darkest, 255 * a / std::max(b, 1.0f));
      }
    }
  if (s.pixels) s.x /= static_cast<float>(s.pixels), s.y /= static_cast<float>(s.pixels);
  return s;
}

TEST_F(SceneRendererTest, shadows_fall_away_from_the_sun_and_darken_each_spot_once) {
  // Seen straight down from above the origin; the sun shines toward -x, +z (and down).
  const Vec3 eye{0, 40, -0.01f};
  auto scene = [&](Engine& e, std::initializer_list<Vec3> boxes,
                   Color color = {0.5f, 0.5f, 0.5f, 1}) {
    auto cam = e.create_object("camera");
    cam->add_component<Camera>();
    cam->set_position(eye);
    cam->set_rotation(Quat::look_rotation((Vec3{} - eye).normalized()));
    auto g = e.create_object("ground");
    auto& r = g->add_component<Renderable>();
    r.mesh = "ground";
    r.color = {0.5f, 0.5f, 0.5f, 1};
    r.size = {400, 1, 400};
    g->set_position({0, -0.5f, 0});
    for (const Vec3& at : boxes) {
      auto b = e.create_object("box");
      auto& br = b->add_component<Renderable>();
      br.mesh = "box";
      br.color = color;
      br.size = {2, 2, 2};
      b->set_position(at);
    }
  };
  // A dark marker on the ground where, from the box, the sun points away.
  const Vec3 away = Vec3{0.45f, 0, -0.4f}.normalized() * -8.0f;
  Engine bare, one, two, marked;
  scene(bare, {});
  scene(marked, {away + Vec3{0, -0.9f, 0}}, {0.05f, 0.05f, 0.05f, 1});
  scene(one, {{0, 6, 0}});
  scene(two, {{0, 6, 0}, {0, 6.5f, 0.6f}});  // two casters whose shadows overlap
  Image8 ground = draw(bare, 200, 200, 2), single = draw(one, 200, 200, 2),
         pair = draw(two, 200, 200, 2);
  ShadowSpot s1 = shadow_spot(single, ground), s2 = shadow_spot(pair, ground),
             mark = shadow_spot(draw(marked, 200, 200, 1), ground);
  ASSERT_GT(s1.pixels, 50);
  ASSERT_GT(mark.pixels, 20);
  // The box hangs over the middle of the picture: its shadow is off toward the marker.
  float dx = s1.x - 100, dy = s1.y - 100, mx = mark.x - 100, my = mark.y - 100;
  EXPECT_GT(dx * mx + dy * my, 0.8f * std::hypot(dx, dy) * std::hypot(mx, my))
      << "the shadow is not on the side away from the sun";
  EXPECT_GT(std::hypot(dx, dy), 10) << "the shadow lies under the box";
  // Overlapping shadows are one shadow: no darker where they cross than a single one.
  ASSERT_GT(s2.pixels, s1.pixels);
  EXPECT_GE(s2.darkest, s1.darkest - 2) << "overlapping shadows darkened the ground twice";
}

TEST_F(SceneRendererTest, a_scene_drawn_below_full_size_is_stretched_over_the_whole_frame) {
  camera({0, 6, -9}, {0, 0, 0});
  ground();
  thing("box", {2, 1, 0}, {0.9f, 0.1f, 0.1f, 1}, {2, 2, 2});
  thing("box", {-2, 1, 0}, {0.1f, 0.1f, 0.9f, 1}, {2, 2, 2});
  Image8 full = draw(engine, 160, 120, 1);
  for (float scale : {0.5f, 0.75f}) {
    view_->set_scale(scale);
    Image8 small = draw(engine, 160, 120, 1);
    view_->set_scale(1.0f);
    // Block by block, the picture is the full-size one, only softer.
    for (int y = 0; y < 120; y += 20)
      for (int x = 0; x < 160; x += 20) {
        Rgb a = mean(full, x, y, 20, 20), b = mean(small, x, y, 20, 20);
        EXPECT_NEAR(a.r, b.r, 24) << "scale " << scale << " block " << x << "," << y;
        EXPECT_NEAR(a.b, b.b, 24) << "scale " << scale << " block " << x << "," << y;
      }
  }
}

TEST_F(SceneRendererTest, the_yard_floor_shows_its_slab_joints_every_four_metres) {
  // Straight down from 6 m over the middle of a slab of a light floor: the joints at x = 0 and
  // x = 4 (the floor's corner is on one) cross the middle row as two dark bands, 4 m apart on
  // screen, with lighter concrete between and around them.
  camera({2, 6, 2.001f}, {2, 0, 2});
  thing("ground", {0, -0.5f, 0}, {0.6f, 0.6f, 0.6f, 1}, {400, 1, 400});
  constexpr int kW = 160, kH = 160;
  Image8 img = draw(engine, kW, kH, 1);
  std::vector<int> row;
  for (int x = 0; x < kW; ++x) row.push_back(img.at(x, kH / 2)[0]);
  std::vector<int> sorted = row;
  std::sort(sorted.begin(), sorted.end());
  const float middle = static_cast<float>(sorted[sorted.size() / 2]);
  std::vector<int> bands;  // the first column of each dark run along the middle row
  bool dark = false;
  for (int x = 0; x < kW; ++x) {
    bool now = static_cast<float>(row[static_cast<size_t>(x)]) < 0.72f * middle;
    if (now && !dark) bands.push_back(x);
    dark = now;
  }
  ASSERT_EQ(bands.size(), 2u);
  const float metre = kW / (2 * 6 * std::tan(30.0f * kDegToRad));  // pixels per metre down there
  EXPECT_NEAR(bands[1] - bands[0], 4 * metre, 3);
}

TEST_F(SceneRendererTest, each_terrain_pattern_tiles_without_a_seam_and_keeps_the_floor_colour) {
  for (GroundPattern p :
       {GroundPattern::Yard, GroundPattern::Sand, GroundPattern::Snow, GroundPattern::Mud}) {
    constexpr int kSize = 64;
    std::vector<uint8_t> px = ground_pattern(p, kSize);
    ASSERT_EQ(px.size(), static_cast<size_t>(kSize * kSize * 3));
    double sum = 0, edge = 0, inner = 0;
    for (uint8_t v : px) sum += v;
    // The step across the tile's wrap is no larger than the steps inside it.
    for (int y = 0; y < kSize; ++y)
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int x) { return static_cast<double>(px[(y * kSize + x) * 3 + c]); };
        edge += std::abs(at(0) - at(kSize - 1));
        inner += std::abs(at(kSize / 2) - at(kSize / 2 - 1));
      }
    EXPECT_LT(edge, 2.5 * inner + 10 * kSize) << static_cast<int>(p);
    // Half light on average: the floor keeps about its own colour.
    EXPECT_NEAR(sum / static_cast<double>(px.size()), 128, 20) << static_cast<int>(p);
  }
}

TEST_F(SceneRendererTest, the_far_floor_is_its_patterns_mean_colour_without_a_step) {
  // Looking level from 2 m up along a light floor: the row of floor 19 m away (all one depth
  // along the view) shows the pattern, the row 40 m away (before the haze) a flat colour about
  // the near row's mean, so no edge shows where the pattern stops.
  camera({1, 2, 0}, {1, 2, 50});
  thing("ground", {0, -0.5f, 0}, {0.6f, 0.6f, 0.6f, 1}, {400, 1, 400});
  constexpr int kW = 640, kH = 640;
  Image8 img = draw(engine, kW, kH, 1);
  const float focal = (kH / 2.0f) / std::tan(30.0f * kDegToRad);
  auto row_at = [&](float metres) { return kH / 2 + static_cast<int>(2.0f * focal / metres); };
  auto spread = [&](int y, double& mean) {
    int lo = 255, hi = 0;
    mean = 0;
    for (int x = 0; x < kW; ++x) {
      int v = img.at(x, y)[1];
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      mean += v;
    }
    mean /= kW;
    return hi - lo;
  };
  double near_mean = 0, far_mean = 0;
  EXPECT_GE(spread(row_at(19), near_mean), 6);
  EXPECT_LE(spread(row_at(40), far_mean), 1);
  EXPECT_NEAR(far_mean, near_mean, 0.08 * near_mean);
}

TEST_F(SceneRendererTest, without_a_camera_the_sky_still_fills_the_frame) {
  Image8 img = draw(engine, 100, 100, 1);
  Rgb top = mean(img, 0, 0, 100, 10), bottom = mean(img, 0, 90, 100, 10);
  EXPECT_GT(top.r + top.g + top.b, 150);
  EXPECT_NE(static_cast<int>(top.b), static_cast<int>(bottom.b));  // a gradient, not a fill
}

TEST_F(SceneRendererTest, the_sky_shows_its_colour_for_each_direction_of_view) {
  // Level, facing away from the sun: each row of the middle column looks up or down by a known
  // angle, and shows the sky's colour for that direction (the dome interpolates between its
  // rings, within a few steps).
  const Vec3 ahead = Vec3{-0.9f, 0, 0.44f}.normalized();
  camera({0, 0, 0}, ahead);
  constexpr int kW = 120, kH = 120;
  Image8 img = draw(engine, kW, kH, 1);
  const float half = std::tan(30.0f * kDegToRad);  // the camera's 60 degree field of view
  for (int row : {2, 20, 45, 59, 75, 100, 117}) {
    float up = (1.0f - 2.0f * (static_cast<float>(row) + 0.5f) / kH) * half;
    Vec3 dir = (ahead + Vec3{0, up, 0}).normalized();
    Color want = sky_colour(dir, kSunDirection);
    Rgb got = mean(img, kW / 2, row, 1, 1);
    EXPECT_NEAR(got.r, want.r * 255, 8) << "row " << row;
    EXPECT_NEAR(got.g, want.g * 255, 8) << "row " << row;
    EXPECT_NEAR(got.b, want.b * 255, 8) << "row " << row;
  }
}

TEST(SkyColour, rises_from_the_horizon_to_the_zenith_and_glows_toward_the_sun) {
  const Vec3 away = Vec3{-0.45f, 0, -0.4f}.normalized() * -1.0f;  // level, back to the sun
  Color horizon = sky_colour(away, kSunDirection), zenith = sky_colour({0, 1, 0}, kSunDirection),
        below = sky_colour(Vec3{away.x, -0.5f, away.z}.normalized(), kSunDirection),
        sun = sky_colour(kSunDirection * -1.0f, kSunDirection);
  EXPECT_GT(zenith.b, horizon.b + 0.05f);
  EXPECT_LT(zenith.r, horizon.r - 0.3f);
  EXPECT_LT(below.r + below.g + below.b, horizon.r + horizon.g + horizon.b - 0.5f);
  EXPECT_GT(sun.r + sun.g + sun.b, 2.7f);  // the disc is near white
}

TEST_F(SceneRendererTest, an_explosion_lights_up_its_part_of_the_frame) {
  camera({0, 8, -10}, {0, 0, 0});
  ground();
  Image8 before = draw(engine, 160, 120, 1);
  thing("explosion", {0, 1, 0}, {1, 1, 1, 1}, {1, 1, 1});
  Image8 after = draw(engine, 160, 120, 6);
  Rgb a = mean(before, 60, 40, 40, 40), b = mean(after, 60, 40, 40, 40);
  EXPECT_GT(b.r + b.g, a.r + a.g + 60);
}

TEST_F(SceneRendererTest, every_mesh_name_draws_something) {
  camera({0, 4, -12}, {0, 1, 0});
  const char* names[] = {"car:sports", "car:truck", "wreck:jeep",    "train",          "rails",
                         "wall",       "ramp",      "pickup:health", "pickup:missile", "checkpoint",
                         "missile",    "container", "crate",         "barrel",         "lamp",
                         "sphere",     "cylinder",  "wheel",         "no-such-mesh"};
  for (const char* name : names) {
    Engine e;
    auto cam = e.create_object("camera");
    cam->add_component<Camera>();
    cam->set_position({0, 3, -9});
    cam->set_rotation(Quat::look_rotation((Vec3{0, 1, 0} - Vec3{0, 3, -9}).normalized()));
    Image8 empty = draw(e, 96, 64, 1);
    auto o = e.create_object(name);
    auto& r = o->add_component<Renderable>();
    r.mesh = name;
    r.color = {0.9f, 0.2f, 0.6f, 1};
    Image8 full = draw(e, 96, 64, 1);
    int changed = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4)
      if (std::abs(full.rgba[i] - empty.rgba[i]) + std::abs(full.rgba[i + 1] - empty.rgba[i + 1]) >
          30)
        ++changed;
    EXPECT_GT(changed, 5) << name;
  }
}

}  // namespace
}  // namespace rr::app::testing
