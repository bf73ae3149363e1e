/*
 * Checks both halves of the level of detail: the distance at which a family changes to its far
 * model, and that this model is lighter yet fills the same bounds.
 */
#include <gtest/gtest.h>

#include "app/render/car_models.hpp"
#include "app/render/prop_models.hpp"
#include "app/render/render_detail.hpp"

namespace rr::app::testing {
namespace {

TEST(RenderDetail, only_far_wheels_and_far_track_lose_detail) {
  struct Case {
    Family family;
    float distance;
    Detail want;
  };
  // The limit itself still counts as near. Rails just past the wheels' limit stay near, so the
  // track's limit must lie farther out.
  const Case cases[] = {
      {Family::Wheel, 5, Detail::Near},
      {Family::Wheel, kFarWheels, Detail::Near},
      {Family::Wheel, kFarWheels + 1, Detail::Far},
      {Family::Rails, kFarWheels + 1, Detail::Near},
      {Family::Rails, kFarTrack + 1, Detail::Far},
      {Family::Car, 500, Detail::Near},
      {Family::Wall, 500, Detail::Near},
      {Family::Rails, -3, Detail::Near},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail_at(c.family, c.distance), c.want)
        << "family " << static_cast<int>(c.family) << " at " << c.distance << " m";
}

TEST(RenderDetail, far_models_keep_their_size_with_fewer_triangles) {
  struct Pair {
    const char* what;
    MeshData near, far;
  };
  Pair pairs[] = {
      {"track", build_rails(24), build_rails(24, Detail::Far)},
      {"wheel", build_wheel(0.36f, 0.28f, false), build_wheel(0.36f, 0.28f, false, Detail::Far)},
  };
  for (const Pair& p : pairs) {
    Vec3 nlo, nhi, flo, fhi;
    p.near.bounds(nlo, nhi);
    p.far.bounds(flo, fhi);
    // Cross-multiplied to avoid integer division: 300 near vertices need fewer than 200 far ones.
    EXPECT_LT(p.far.vertices.size() * 3, p.near.vertices.size() * 2) << p.what;  // a third off
    // Each side of the box is compared by itself, so a shifted model fails as well as a resized
    // one.
    for (float d :
         {nlo.x - flo.x, nlo.y - flo.y, nlo.z - flo.z, nhi.x - fhi.x, nhi.y - fhi.y, nhi.z - fhi.z})
      EXPECT_NEAR(d, 0, 0.05f) << p.what;
  }
}

}  // namespace
}  // namespace rr::app::testing
