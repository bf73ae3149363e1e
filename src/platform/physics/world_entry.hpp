// One Bullet object of the physics world: a body with its compound shape, a static collider or a
// trigger. Internal to the physics layer.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/handles.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace rr {

struct PhysicsWorld::BodyState {
  enum class Kind { Body, Static, Trigger };
  Kind kind = Kind::Static;
  uint32_t index = 0;      // slot in the world's table
  uint64_t serial = 0;     // unique for the world's lifetime, gives a stable order
  ObjectRef object;        // receives the contact steps: the body's object or the collider's own
  Ref<RigidBody> body;     // Kind::Body
  Ref<Collider> collider;  // Kind::Static and Kind::Trigger
  int layer = 0;
  bool dynamic = false;  // a body that is simulated (not kinematic)
  bool kinematic = false;

  std::vector<OwnedShape> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ObjectRef> child_objects;   // the collider object of each compound child
  std::vector<ComponentId> collider_ids;  // the colliders built into the shape
  std::unique_ptr<btCollisionObject> object_bt;
  btRigidBody* rigid = nullptr;                         // object_bt as a rigid body for Kind::Body
  btTransform com_offset = btTransform::getIdentity();  // object origin -> centre of mass

  uint32_t written_version = 0;  // the transform version this world last wrote or read
  btTransform last_pose = btTransform::getIdentity();  // static and trigger poses last read
  btVector3 velocity_before{0, 0, 0};
  btVector3 angular_before{0, 0, 0};
  bool dirty = false;

  bool responds() const { return kind != Kind::Trigger; }
  bool moving() const { return kind == Kind::Body; }
};

}  // namespace rr
