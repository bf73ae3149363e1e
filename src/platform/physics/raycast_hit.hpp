// What a ray cast or an overlap query reports, and how it filters.
#pragma once

#include <cstdint>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {

inline constexpr uint32_t kAllLayers = 0xffffffffu;

inline constexpr uint32_t layer_bit(int layer) {
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

struct RaycastHit {
  ObjectRef object;    // the body's object, or the static collider's own object
  ObjectRef collider;  // the object that carries the collider that was hit
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  bool trigger = false;
};

struct QueryFilter {
  uint32_t layer_mask = kAllLayers;  // layers of the objects that may be hit
  bool hit_triggers = false;
  ObjectRef ignore;  // this body (or static object) and its colliders are passed through
};

}  // namespace rr
