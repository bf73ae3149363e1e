/*
 * Closed-form ray tests in a shape's own frame: the box clips the ray between pairs of parallel
 * faces, the sphere solves a quadratic. Both need a unit `dir` for the result to be a distance,
 * and write `hit` only when they return true.
 */
#include "platform/physics/ray_shapes.hpp"

#include <cmath>

namespace rr {

bool ray_box(const btVector3& origin, const btVector3& dir, const btVector3& half,
             float max_distance, RayShapeHit& hit) {
  float t_enter = 0, t_exit = max_distance;
  int enter_axis = -1;
  float enter_sign = 0;
  for (int a = 0; a < 3; ++a) {
    float o = origin[a], d = dir[a], h = half[a];
    // Parallel to these faces: dividing by d would blow up, so the ray either misses outright or
    // this axis sets no limit.
    if (std::abs(d) < 1e-9f) {
      if (o < -h || o > h) return false;
      continue;
    }
    float t1 = (-h - o) / d, t2 = (h - o) / d;
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > t_enter) {
      t_enter = t1;
      enter_axis = a;
      enter_sign = sign;
    }
    if (t2 < t_exit) t_exit = t2;
    if (t_enter > t_exit) return false;
  }
  // A start exactly on a face also ends here, since t1 = 0 is not above t_enter.
  if (enter_axis < 0) return false;  // starts inside
  hit.distance = t_enter;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[enter_axis] = enter_sign;
  return true;
}

bool ray_sphere(const btVector3& origin, const btVector3& dir, float radius, float max_distance,
                RayShapeHit& hit) {
  float b = origin.dot(dir);
  float c = origin.dot(origin) - radius * radius;
  if (c <= 0) return false;  // starts inside
  if (b > 0) return false;   // centre behind the start
  // Roots of t² + 2bt + c = 0, the nearer one taken: 5 from the centre, radius 1, aimed at it
  // gives b = -5, c = 24, disc = 1, t = 4.
  float disc = b * b - c;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > max_distance) return false;
  hit.distance = t;
  hit.normal = (origin + dir * t) / radius;
  return true;
}

}  // namespace rr
