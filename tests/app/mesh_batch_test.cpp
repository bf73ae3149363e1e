#include <gtest/gtest.h>

#include "app/render/mesh_batch.hpp"

namespace rr::app::testing {
namespace {

MeshData one_vertex(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  MeshData m;
  m.vertices.push_back({1, 2, 3, 0, 1, 0, r, g, b, a});
  return m;
}

TEST(MeshBatch, places_each_vertex_in_the_world_with_its_normal) {
  Mat4 model = Mat4::trs({10, 0, -4}, Quat::axis_angle({0, 1, 0}, 90), {2, 2, 2});
  std::vector<Vertex> out;
  append_placed(out, one_vertex(10, 20, 30, 255), model, {1, 1, 1, 1}, 0);
  ASSERT_EQ(out.size(), 1u);
  Vec3 p = model.transform_point({1, 2, 3}), n = model.transform_dir({0, 1, 0});
  EXPECT_NEAR(out[0].px, p.x, 1e-4f);
  EXPECT_NEAR(out[0].py, p.y, 1e-4f);
  EXPECT_NEAR(out[0].pz, p.z, 1e-4f);
  EXPECT_NEAR(out[0].nx, n.x, 1e-4f);
  EXPECT_NEAR(out[0].ny, n.y, 1e-4f);
  EXPECT_NEAR(out[0].nz, n.z, 1e-4f);
  // What was there stays; a second model goes after it.
  append_placed(out, one_vertex(10, 20, 30, 255), Mat4::identity(), {1, 1, 1, 1}, 0);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FLOAT_EQ(out[1].px, 1);
  EXPECT_FLOAT_EQ(out[1].pz, 3);
}

TEST(MeshBatch, paints_tinted_parts_and_carries_the_glow_in_alpha) {
  struct Case {
    uint8_t r, g, b, a;  // the model's vertex
    Color tint;
    float glow;
    int want_r, want_g, want_b, want_a;
  };
  const Case cases[] = {
      // Paint (alpha 0) takes the tint over its own shade.
      {255, 255, 255, 0, {0.8f, 0.4f, 0.2f, 1}, 0, 204, 102, 51, 255},
      {128, 128, 128, 0, {1, 0.5f, 0, 1}, 0, 128, 64, 0, 255},
      // A fixed colour (alpha 1) ignores the tint.
      {10, 200, 30, 255, {0.1f, 0.1f, 0.1f, 1}, 0, 10, 200, 30, 255},
      // Half painted: half the tinted colour, half its own.
      {200, 200, 200, 128, {0, 0, 0, 1}, 0, 100, 100, 100, 255},
      // The glow: 1 - glow / kMaxGlow, clamped at both ends.
      {255, 255, 255, 255, {1, 1, 1, 1}, 1.0f, 255, 255, 255, 128},
      {255, 255, 255, 255, {1, 1, 1, 1}, kMaxGlow * 3, 255, 255, 255, 0},
      {255, 255, 255, 255, {1, 1, 1, 1}, -1.0f, 255, 255, 255, 255},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> out;
    append_placed(out, one_vertex(c.r, c.g, c.b, c.a), Mat4::identity(), c.tint, c.glow);
    ASSERT_EQ(out.size(), 1u);
    SCOPED_TRACE(::testing::Message() << "vertex " << int(c.r) << "," << int(c.g) << "," << int(c.b)
                                      << "," << int(c.a) << " glow " << c.glow);
    EXPECT_NEAR(out[0].r, c.want_r, 1);
    EXPECT_NEAR(out[0].g, c.want_g, 1);
    EXPECT_NEAR(out[0].b, c.want_b, 1);
    EXPECT_NEAR(out[0].a, c.want_a, 1);
  }
}

}  // namespace
}  // namespace rr::app::testing
