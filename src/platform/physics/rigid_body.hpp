// A dynamic or kinematic body on a scene object. Its colliders are the colliders on its own object
// and on child objects that carry no body of their own (several of them form one compound shape).
// While the body is simulated the physics world owns the object's world transform; moving the
// object yourself teleports the body.
#pragma once

#include <cstdint>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace rr {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass units x acceleration, spread over the next step
  Acceleration,    // an acceleration for the next step, whatever the mass
  Impulse,         // a change of momentum, now
  VelocityChange,  // a change of velocity, now, whatever the mass
};

class RigidBody : public ComponentOf<RigidBody> {
 public:
  static constexpr const char* kTypeName = "RigidBody";
  static void describe(TypeBuilder<RigidBody>& t);

  // Configuration, read when the body enters the world (change it before the first step).
  float mass = 1;
  // Moved by its object's transform (the train); pushes dynamic bodies, is not pushed.
  bool is_kinematic = false;
  bool use_gravity = true;
  float linear_damping = 0.05f;
  float angular_damping = 0.05f;
  // Centre of mass relative to the object's origin, in its local axes (lower it for cars).
  Vec3 center_of_mass;

  Vec3 velocity() const;
  void set_velocity(const Vec3& v);
  Vec3 angular_velocity() const;  // radians per second, world axes
  void set_angular_velocity(const Vec3& w);
  // The magnitude of the velocity, in scene units per second.
  float speed() const { return velocity().length(); }
  // The velocity when the latest physics step began: what a contact of that step met (by the
  // time contacts are delivered the bodies have already bounced).
  Vec3 velocity_before_step() const;
  // The velocity of a world point carried by the body.
  Vec3 point_velocity(const Vec3& world_point) const;

  void add_force(const Vec3& f, ForceMode mode = ForceMode::Force);
  void add_force_at_position(const Vec3& f, const Vec3& world_point,
                             ForceMode mode = ForceMode::Force);
  // Pushes the body away from `center`, fading to nothing at `radius`.
  void add_explosion_force(float force, const Vec3& center, float radius,
                           ForceMode mode = ForceMode::Impulse);

  void on_enable() override;
  void on_disable() override;

  // The world's handle of this body (0 while it is not in a world).
  uint32_t handle() const { return handle_; }

 private:
  friend class PhysicsWorld;
  friend struct RigidBodyAccess;
  uint32_t handle_ = 0;
  // The engine's world (a service outlives every object); set while enabled.
  PhysicsWorld* world_ = nullptr;
  // Velocities asked for before the body entered the world.
  Vec3 pending_velocity_;
  Vec3 pending_angular_velocity_;
};

}  // namespace rr
