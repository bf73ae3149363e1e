// The physics world, an engine service on Bullet. It steps at the clock's fixed rate on the scaled
// clock (a time scale of 0 stops it) during the engine's physics stage, the same number of steps
// for the same frames, so a run with the same inputs and seed replays exactly.
//
// Contacts are collected during each step and delivered after it, outside the world lock:
// on_collision_enter to the components of both bodies' objects and on_trigger_enter to the
// components of the trigger's object and of the body that entered, once per entry. A contact pair
// must stay apart for a few steps before it can enter again, so flickering contacts report once.
// Objects removed (or marked for removal) before delivery receive nothing. Changes asked for while
// the world steps (bodies added or removed by step hooks) are applied after the step.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/physics/raycast_hit.hpp"

class btVector3;

namespace rr {

class RigidBody;
class Collider;

class PhysicsWorld : public Service {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  static PhysicsWorld& of(Engine& engine) { return engine.service<PhysicsWorld>(); }

  Vec3 gravity() const;
  void set_gravity(const Vec3& g);
  // The layer matrix: whether colliders on two layers touch (all pairs do by default).
  void set_layers_collide(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;

  // Queries see bodies added since the last step; moved scenery and triggers from the next step.
  // A ray that starts inside a collider does not hit that collider.
  // The nearest collider hit along the ray, if any.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                    const QueryFilter& filter = {});
  // Parallel rays at once (a car's wheels), sharing one broadphase query: hits[i] is the nearest
  // hit of the ray from origins[i].
  void raycast_many(const Vec3* origins, int count, const Vec3& direction, float max_distance,
                    const QueryFilter& filter, std::optional<RaycastHit>* hits);
  // Every collider hit along the ray, nearest first.
  std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                      const QueryFilter& filter = {});
  // Objects (bodies, or static colliders' objects) with a collider overlapping the sphere, each
  // once, in the order they entered the world.
  std::vector<ObjectRef> overlap_sphere(const Vec3& center, float radius,
                                        const QueryFilter& filter = {});

  // Runs before every fixed step with its length, while the world is unlocked: vehicles and AI
  // drivers add their forces here. Returns an id for remove_step_hook.
  int add_step_hook(std::function<void(float dt)> hook);
  void remove_step_hook(int id);

  // One fixed step now, with its contact delivery (the physics stage calls this; tests and
  // benchmarks may drive it directly).
  void step(float dt);
  uint64_t step_count() const { return step_count_; }
  bool stepping() const { return stepping_; }

  // Bodies in the world, counting those registered since the last step.
  size_t body_count();

  void on_scene_unloaded() override;

  // Registration, from the components' enable and disable steps.
  void add_body(RigidBody& body);
  void remove_body(RigidBody& body);
  void add_collider(Collider& collider);
  void remove_collider(Collider& collider);

  // The world's entry of a body (after applying pending registrations), or nullptr.
  struct BodyState;
  BodyState* body_state(const RigidBody& body);

 private:
  struct Impl;
  void frame_step(Engine& engine);
  // Applies registrations, rebuilds and teleports; never while Bullet steps.
  void sync();
  // Registrations only (cheap when there are none): what queries need.
  void apply_pending();
  void build_body(RigidBody& body);
  void build_collider(Collider& collider);
  uint32_t new_slot();
  bool passes(const BodyState& entry, const QueryFilter& filter) const;
  void gather(const btVector3& lo, const btVector3& hi);
  template <class Sink>
  void cast(const btVector3& from, const btVector3& d, float max_distance,
            const QueryFilter& filter, Sink&& sink) const;
  void collect_contacts();
  void deliver_contacts();

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  int system_id_ = 0;
  int max_steps_per_frame_ = 8;
  double accumulator_ = 0;
  float kinematic_share_ = 1;
  uint64_t step_count_ = 0;
  bool stepping_ = false;
  bool in_step_ = false;  // anywhere in step(), its hooks and contact steps included
};

}  // namespace rr
