// The six planes of a view-projection's volume, for culling on the CPU.
#pragma once

#include <array>

#include "app/render/mat4.hpp"

namespace rr::app {

// Each plane is x, y, z of its unit normal and w its offset; inside is positive.
using Frustum = std::array<std::array<float, 4>, 6>;

Frustum frustum_planes(const Mat4& view_proj);
bool sphere_visible(const Frustum& planes, const Vec3& centre, float radius);
// Whether the three corners of a triangle lie outside one plane, so none of it shows.
bool triangle_outside(const Frustum& planes, const Vec3& a, const Vec3& b, const Vec3& c);

}  // namespace rr::app
