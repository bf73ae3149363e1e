// The base of every collision shape component. A collider under a RigidBody (on its object or on
// a child without its own body) is part of that body; any other collider is static. A trigger
// reports entries and never pushes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

class btCollisionShape;

namespace rr {

// A Bullet shape and whatever it reads from (a mesh's triangle arrays).
struct OwnedShape {
  std::shared_ptr<void> keep_alive;  // declared first, so it is released after `shape`
  std::shared_ptr<btCollisionShape> shape;
};

class Collider : public Component {
 public:
  // Does not push; reports on_trigger_enter once per entry of another collider.
  bool is_trigger = false;
  // Offset of the shape from its object's origin, in the object's local axes.
  Vec3 center;
  float friction = 0.6f;
  float restitution = 0.1f;

  void on_enable() override;
  void on_disable() override;

  // The world's handle of this collider's own entry (static or trigger); 0 when part of a body.
  uint32_t handle() const { return handle_; }

  // A new Bullet shape at the object's scale, without the `center` offset.
  virtual OwnedShape make_shape(const Vec3& scale) const = 0;
  // Static meshes cannot be part of a moving body.
  virtual bool concave() const { return false; }

 private:
  friend class PhysicsWorld;
  uint32_t handle_ = 0;
};

}  // namespace rr
