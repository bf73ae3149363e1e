// The sky as geometry: a dome of rings around the camera whose vertices carry the sky's colour
// for their direction (a gradient from the horizon up, the ground's haze below it, the sun's glow
// and disc), so its pixels only interpolate a colour. Drawn behind everything, where nothing
// else is.
#pragma once

#include "app/render/mesh_data.hpp"

namespace rr::app {

// The way the sun shines: down, and across the arena.
inline const Vec3 kSunDirection = Vec3{-0.45f, -0.8f, 0.4f}.normalized();

// The sky's colour seen along the unit direction `dir`, with the sun shining along `sun_dir`.
Color sky_colour(const Vec3& dir, const Vec3& sun_dir);
// Unit directions (as positions) with their colours, three per triangle.
MeshData build_sky_dome(const Vec3& sun_dir);

}  // namespace rr::app
