// What the physics layer hands to components on a collision entry.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // points from the other collider toward this one
  float separation = 0;
};

struct Collision {
  ObjectRef other;  // the other object (its root body object)
  std::string other_tag;
  int other_layer = 0;
  std::vector<ContactPoint> contacts;
  Vec3 relative_velocity;  // velocity of the other body relative to this one at first contact
  int contact_count() const { return static_cast<int>(contacts.size()); }
};

}  // namespace rr
