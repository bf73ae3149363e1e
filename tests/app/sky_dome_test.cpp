#include <gtest/gtest.h>

#include "app/render/sky_dome.hpp"

namespace rr::app::testing {
namespace {

// The view of a camera at `eye` looking along `ahead` (the renderer's lens).
Frustum view_from(const Vec3& eye, const Vec3& ahead) {
  Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 900.0f);
  return frustum_planes(proj * Mat4::view(eye, Quat::look_rotation(ahead.normalized())));
}

// A floor's top face at y = 0, `size` metres square around the origin.
FloorFace floor_face(float size) {
  return {{-size / 2, 0, -size / 2}, {size, 0, 0}, {0, 0, size}, {0, 1, 0}};
}

struct Kept {
  int triangles = 0;
  int above = 0;       // with a corner above the horizon
  int well_below = 0;  // with every corner more than 3 degrees below it
};

Kept keep(const Vec3& eye, const Vec3& ahead, const std::vector<FloorFace>& floors) {
  MeshData dome = build_sky_dome(kSunDirection);
  std::vector<Vertex> out;
  visible_sky(dome, eye, view_from(eye, ahead), floors, out);
  Kept k;
  for (size_t i = 0; i + 2 < out.size(); i += 3) {
    ++k.triangles;
    float top = std::max({out[i].py, out[i + 1].py, out[i + 2].py});
    k.above += top > 0.01f;
    k.well_below += top < -0.05f;
  }
  return k;
}

TEST(VisibleSky, a_floor_hides_the_sky_beyond_it_only_where_it_reaches) {
  const Vec3 level{0, 0, 1};
  Kept open = keep({0, 2, 0}, level, {});
  Kept middle = keep({0, 2, 0}, level, {floor_face(400)});
  Kept under = keep({0, -5, 0}, level, {floor_face(400)});
  Kept edge = keep({0, 2, 195}, level, {floor_face(400)});
  // Without a floor, everything in view is kept, below the horizon too.
  EXPECT_GT(open.well_below, 0);
  // Over the middle of a wide floor, what lies below the horizon is the floor's; the sky above
  // it stays whole.
  EXPECT_EQ(middle.well_below, 0);
  EXPECT_EQ(middle.above, open.above);
  EXPECT_LT(middle.triangles, open.triangles);
  // From under the floor, or at its edge looking out, the ground's haze beyond shows again.
  EXPECT_EQ(under.triangles, open.triangles);
  EXPECT_GT(edge.well_below, 0);
}

TEST(VisibleSky, keeps_only_what_the_view_can_see) {
  MeshData dome = build_sky_dome(kSunDirection);
  const Vec3 eye{0, 2, 0};
  for (Vec3 ahead : {Vec3{0, 0, 1}, Vec3{1, 0.3f, 0}, Vec3{0, -0.9f, 0.3f}}) {
    std::vector<Vertex> out;
    Frustum view = view_from(eye, ahead);
    visible_sky(dome, eye, view, {}, out);
    EXPECT_GT(out.size(), 0u);
    EXPECT_LT(out.size(), dome.vertices.size() / 2);  // a 60-degree view sees far less than half
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
      auto at = [&](size_t j) { return eye + Vec3{out[j].px, out[j].py, out[j].pz} * kSkyRadius; };
      EXPECT_FALSE(triangle_outside(view, at(i), at(i + 1), at(i + 2)));
    }
  }
}

}  // namespace
}  // namespace rr::app::testing
