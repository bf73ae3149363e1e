// Exact ray tests against boxes and spheres, much cheaper than Bullet's general convex casts
// (wheel rays against the ground are most of a match's ray casts). A ray that starts inside a
// shape does not hit it.
#pragma once

#include <LinearMath/btVector3.h>

namespace rr {

struct RayShapeHit {
  float distance = 0;
  btVector3 normal;  // in the shape's frame
};

// `origin` and unit `dir` in the box's frame; `half` its half extents.
bool ray_box(const btVector3& origin, const btVector3& dir, const btVector3& half,
             float max_distance, RayShapeHit& hit);
// `origin` and unit `dir` relative to the sphere's centre.
bool ray_sphere(const btVector3& origin, const btVector3& dir, float radius, float max_distance,
                RayShapeHit& hit);

}  // namespace rr
