/*
 * Keeps a Bullet world in step with the game's objects and reports their contacts. Registrations
 * are queued, then turned into entries, each holding one Bullet object and a compound shape; the
 * slot index ties the Bullet object, the entry and the component's handle together. Each fixed
 * step syncs game-side changes in, runs the hooks, drives kinematic bodies, advances Bullet,
 * writes dynamic poses back, then collects and delivers new contacts. Queries apply waiting
 * registrations first and run exact tests on what the broadphase finds. While Bullet itself is
 * advancing, neither queries nor lookups may change the set of entries.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/engine/assert.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/ray_shapes.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/world_entry.hpp"

namespace rr {

namespace {

using Entry = PhysicsWorld::BodyState;
using Kind = Entry::Kind;

// A pair must be apart this many steps before it can enter again: contacts flicker while bodies
// scrape along each other.
constexpr uint64_t kExitSteps = 6;
// Body contacts closer than this count as touching; triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kTriggerDistance = 0.0f;
// A kinematic body moved faster than this was placed, not driven: it gets no velocity.
constexpr float kTeleportSpeed = 200.0f;

// Order-free key for two entry serials: the smaller goes in the high half, the larger in the low
// half, so (5, 3) and (3, 5) both give (3 << 32) | 5. The removal code splits the key the same way
// to find the pairs of a serial, so both must change together.
uint64_t pair_key(uint64_t a, uint64_t b) {
  return a < b ? (a << 32) | b : (b << 32) | a;
}

btTransform object_pose(const GameObject& g) {
  return to_bt(g.position(), g.rotation());
}

// Exact comparison, with no tolerance: the stored pose came from the same object_pose call, so an
// object that did not move compares equal and even a tiny move is passed on to Bullet.
bool same_pose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace

// Owns the Bullet world and the tables around it, and is itself the broadphase filter. The Bullet
// members are declared in dependency order: each is built from those above it and destroyed before
// them.
struct PhysicsWorld::Impl : public btOverlapFilterCallback {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bit b of masks[a] says whether layers a and b collide. The table is kept symmetric, so the
  // filter needs to read just one of the two directions.
  uint32_t masks[32];

  std::vector<std::unique_ptr<Entry>> entries;  // slot table; index 0 unused
  std::vector<uint32_t> free_slots;
  // Serials count upward and are not handed out again, while slots are reused. Contact records
  // therefore use serials: a new entry in an old slot cannot be mistaken for the one that was
  // there before.
  uint64_t next_serial = 1;

  // Registrations waiting for the next sync, in call order.
  std::vector<Ref<RigidBody>> pending_bodies;
  std::vector<Ref<Collider>> pending_colliders;

  struct Hook {
    int id;
    std::function<void(float)> fn;
  };
  std::vector<Hook> hooks;
  int next_hook = 1;

  // One record per pair currently counted as touching. Its presence is what suppresses a second
  // enter event; last_seen is the number of the latest step with a close enough contact.
  struct PairState {
    uint64_t last_seen = 0;
  };
  std::unordered_map<uint64_t, PairState> pairs;

  // An enter event waiting for delivery. It names entries by serial, not by pointer, because a
  // handler run for an earlier event may remove them.
  struct Event {
    uint64_t a, b;                       // entry serials
    std::vector<ContactPoint> contacts;  // normals point from b toward a
    Vec3 relative;  // velocity of b relative to a at the first contact, before the step
    bool trigger;
  };
  std::vector<Event> events;
  std::vector<const btCollisionObject*> candidates;  // scratch of the ray casts

  // Layers start out all colliding with each other. The filter callback installed here decides
  // which pairs the broadphase keeps, and continuous detection has to be on in the world for the
  // per-body sweep settings made in build_body to have an effect.
  Impl() {
    for (auto& m : masks) m = kAllLayers;
    entries.emplace_back();  // slot 0 means "none"
    world.getPairCache()->setOverlapFilterCallback(this);
    world.getDispatchInfo().m_useContinuous = true;
    world.setGravity(btVector3(0, -9.81f, 0));
  }
  // The entries are declared after the world and so die before it. Taking their objects out first
  // keeps the world from holding pointers to destroyed collision objects.
  ~Impl() override {
    for (auto& e : entries)
      if (e && e->object_bt) world.removeCollisionObject(e->object_bt.get());
  }

  // Maps a Bullet object back to its entry through the slot stored as user index. Bullet's default
  // index of -1 and the reserved slot 0 both give null, as does a slot that has been emptied.
  Entry* from(const btCollisionObject* co) const {
    int i = co->getUserIndex();
    return i > 0 && static_cast<size_t>(i) < entries.size() ? entries[i].get() : nullptr;
  }
  // Linear search over the slot table; null means the entry was removed after its serial was
  // recorded, which callers treat as a reason to skip.
  Entry* by_serial(uint64_t serial) const {
    for (auto& e : entries)
      if (e && e->serial == serial) return e.get();
    return nullptr;
  }

  // Decides whether two broadphase boxes may form a pair at all. For example, a kinematic door
  // against a static wall is refused, the same door against a trigger is kept, and a dynamic body
  // is kept against either, provided the layers agree.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Entry* a = from(static_cast<btCollisionObject*>(p0->m_clientObject));
    Entry* b = from(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a == b) return false;
    // Something must move: static scenery, triggers and kinematic bodies never meet each other,
    // except a kinematic body passing through a trigger.
    bool a_moves = a->dynamic || (a->kinematic && b->kind == Kind::Trigger);
    bool b_moves = b->dynamic || (b->kinematic && a->kind == Kind::Trigger);
    if (!a_moves && !b_moves) return false;
    if (a->kind == Kind::Trigger && b->kind == Kind::Trigger) return false;
    return (masks[a->layer] & layer_bit(b->layer)) != 0;
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  // The callback captures this world, so the destructor must unregister it before the world goes
  // away.
  system_id_ = engine_.add_system(Stage::Physics, [this](Engine& e) { frame_step(e); });
}

PhysicsWorld::~PhysicsWorld() {
  engine_.remove_system(system_id_);
}

Vec3 PhysicsWorld::gravity() const {
  return from_bt(impl_->world.getGravity());
}

void PhysicsWorld::set_gravity(const Vec3& g) {
  impl_->world.setGravity(to_bt(g));
  // A rigid body holds its own gravity value, so a change to the world's setting is also written
  // to bodies that use gravity. The others keep the zero set when they were built.
  for (auto& e : impl_->entries)
    if (e && e->rigid && e->body && e->body->use_gravity) e->rigid->setGravity(to_bt(g));
}

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
  // A zero bit marks a layer outside 0..31. It has to be caught before the layer is used as an
  // index into the mask table.
  if (!layer_bit(a) || !layer_bit(b)) {
    Log::info("physics: layer out of range 0..31: " + std::to_string(layer_bit(a) ? b : a));
    return;
  }
  // Both directions are written to keep the table symmetric: for layers 3 and 5, bit 5 of masks[3]
  // and bit 3 of masks[5] change together.
  if (collide) {
    impl_->masks[a] |= layer_bit(b);
    impl_->masks[b] |= layer_bit(a);
  } else {
    impl_->masks[a] &= ~layer_bit(b);
    impl_->masks[b] &= ~layer_bit(a);
  }
  // Pairs already found keep colliding until they part; new layers take effect at once for
  // bodies that are re-added.
}

bool PhysicsWorld::layers_collide(int a, int b) const {
  return layer_bit(a) && layer_bit(b) && (impl_->masks[a] & layer_bit(b)) != 0;
}

size_t PhysicsWorld::body_count() {
  if (!stepping_) apply_pending();
  size_t n = 0;
  for (auto& e : impl_->entries)
    if (e && e->kind == Kind::Body) ++n;
  return n;
}

// ------------------------------------------------------------------ registration

void PhysicsWorld::add_body(RigidBody& body) {
  // Only queued here; apply_pending builds the body later, so mass, damping and collider fields
  // set in between are still picked up.
  impl_->pending_bodies.push_back(body.ref<RigidBody>());
  // The colliders on this object and below now belong to the body: drop their static entries.
  auto drop = [this](GameObject& g, auto& self) -> void {
    for (Collider* c : g.get_components<Collider>())
      if (c->handle_) remove_collider(*c), impl_->pending_colliders.push_back(c->ref<Collider>());
    for (size_t i = 0; i < g.child_count(); ++i)
      if (GameObject* ch = g.child(i).get())
        if (!ch->get_component<RigidBody>()) self(*ch, self);
  };
  // The walk stops at children that carry their own body, because colliders below those belong to
  // that body. Dropped colliders are queued again: apply_pending then leaves solid ones to the
  // body and gives triggers a separate entry.
  drop(body.game_object(), drop);
}

void PhysicsWorld::remove_body(RigidBody& body) {
  std::erase_if(impl_->pending_bodies,
                [&](const Ref<RigidBody>& r) { return r.id() == body.id(); });
  // A body that was still waiting has no entry, so taking it off the queue is all there is to do.
  if (!body.handle_) return;
  uint32_t h = body.handle_;
  body.handle_ = 0;
  RR_ASSERT(
      h < impl_->entries.size() && impl_->entries[h] && impl_->entries[h]->body.id() == body.id(),
      "a registered body's handle names another entry");
  if (h < impl_->entries.size() && impl_->entries[h]) {
    Entry& e = *impl_->entries[h];
    // Remember the motion so a body that comes back (re-activated) keeps it.
    if (e.rigid) {
      body.pending_velocity_ = from_bt(e.rigid->getLinearVelocity());
      body.pending_angular_velocity_ = from_bt(e.rigid->getAngularVelocity());
    }
    // Forget the contact history of this entry. Since a rebuilt body receives a new serial,
    // whatever it still touches afterwards is reported as a new entry.
    uint64_t serial = e.serial;
    std::erase_if(impl_->pairs, [serial](auto& kv) {
      return (kv.first >> 32) == serial || (kv.first & 0xffffffffu) == serial;
    });
    // The world must let go of the object before the entry that owns it is reset; the slot becomes
    // reusable last.
    impl_->world.removeCollisionObject(e.object_bt.get());
    impl_->entries[h].reset();
    impl_->free_slots.push_back(h);
  }
  // Its colliders become static again if they stay enabled.
  auto requeue = [this](GameObject& g, auto& self) -> void {
    for (Collider* c : g.get_components<Collider>())
      if (c->is_active_and_enabled()) impl_->pending_colliders.push_back(c->ref<Collider>());
    for (size_t i = 0; i < g.child_count(); ++i)
      if (GameObject* ch = g.child(i).get())
        if (!ch->get_component<RigidBody>()) self(*ch, self);
  };
  // Skipped for an object on its way out, whose colliders would have nothing to stand on.
  // Otherwise the queued colliders are sorted out by apply_pending, which checks again whether
  // another body further up owns them.
  if (!body.game_object().pending_removal()) requeue(body.game_object(), requeue);
}

void PhysicsWorld::add_collider(Collider& collider) {
  impl_->pending_colliders.push_back(collider.ref<Collider>());
}

void PhysicsWorld::remove_collider(Collider& collider) {
  std::erase_if(impl_->pending_colliders,
                [&](const Ref<Collider>& r) { return r.id() == collider.id(); });
  // A non-zero handle means the collider has an entry of its own, which is torn down here. With a
  // zero handle it was either only queued or is baked into a body's compound shape; in that case
  // the nearest body upward is marked dirty and the next sync rebuilds it.
  if (collider.handle_) {
    uint32_t h = collider.handle_;
    collider.handle_ = 0;
    RR_ASSERT(h < impl_->entries.size() && impl_->entries[h] &&
                  impl_->entries[h]->collider.id() == collider.id(),
              "a registered collider's handle names another entry");
    if (h < impl_->entries.size() && impl_->entries[h]) {
      uint64_t serial = impl_->entries[h]->serial;
      std::erase_if(impl_->pairs, [serial](auto& kv) {
        return (kv.first >> 32) == serial || (kv.first & 0xffffffffu) == serial;
      });
      impl_->world.removeCollisionObject(impl_->entries[h]->object_bt.get());
      impl_->entries[h].reset();
      impl_->free_slots.push_back(h);
    }
    return;
  }
  // Part of a body: the body is rebuilt without it.
  if (RigidBody* b = collider.game_object().get_component_in_parent<RigidBody>())
    if (b->handle_ && b->handle_ < impl_->entries.size() && impl_->entries[b->handle_])
      impl_->entries[b->handle_]->dirty = true;
}

PhysicsWorld::BodyState* PhysicsWorld::body_state(const RigidBody& body) {
  // A body queued in this frame has no handle yet, so the queue is applied on demand. During
  // Bullet's own step that is not possible and the result is null for such a body. The pointer
  // stays good only until the body is removed or rebuilt.
  if (!body.handle_ && !stepping_) apply_pending();
  uint32_t h = body.handle_;
  return h && h < impl_->entries.size() ? impl_->entries[h].get() : nullptr;
}

// Drops queued work, contact history, undelivered events and leftover time, so none of it reaches
// the next scene. Existing entries are not touched here; they leave through remove_body and
// remove_collider.
void PhysicsWorld::on_scene_unloaded() {
  impl_->pending_bodies.clear();
  impl_->pending_colliders.clear();
  impl_->pairs.clear();
  impl_->events.clear();
  accumulator_ = 0;
}

// ------------------------------------------------------------------ building entries

namespace {

// The body's own colliders: on its object and on children without their own body.
void gather_colliders(GameObject& g, std::vector<Collider*>& out, bool root) {
  if (!root && g.get_component<RigidBody>()) return;
  // An inactive object ends the walk for its whole subtree. Triggers are left out below because
  // they keep separate entries and must not add to the body's solid shape or inertia.
  if (!g.active_in_hierarchy()) return;
  for (Collider* c : g.get_components<Collider>())
    if (c->enabled() && !c->is_trigger) out.push_back(c);
  for (size_t i = 0; i < g.child_count(); ++i)
    if (GameObject* ch = g.child(i).get()) gather_colliders(*ch, out, false);
}

// Pose of the child in the root's frame, from position and rotation alone. Scale is left out here
// and is applied to the shapes and their centre offsets instead.
btTransform relative_pose(const GameObject& root, const GameObject& child) {
  btTransform r = object_pose(root);
  return r.inverse() * object_pose(child);
}

}  // namespace

void PhysicsWorld::apply_pending() {
  Impl& im = *impl_;
  if (im.pending_bodies.empty() && im.pending_colliders.empty()) return;
  // Bodies first, so colliders queued with them are known to belong to a body.
  auto bodies = std::move(im.pending_bodies);
  im.pending_bodies.clear();
  for (auto& r : bodies)
    if (RigidBody* b = r.get(); b && !b->handle_ && b->is_active_and_enabled()) build_body(*b);
  auto colliders = std::move(im.pending_colliders);
  im.pending_colliders.clear();
  for (auto& r : colliders) {
    Collider* c = r.get();
    // The same collider may be queued more than once, or be removed or disabled while waiting. The
    // handle check makes a repeat a no-op, and a dead reference reads as null.
    if (!c || c->handle_ || !c->is_active_and_enabled()) continue;
    RigidBody* owner = c->game_object().get_component_in_parent<RigidBody>();
    if (owner && owner->is_active_and_enabled() && !c->is_trigger) {
      // A solid collider under an active body gets no entry. If the body was built without it, the
      // id is absent from collider_ids and the body is rebuilt; if it was gathered when the body
      // was built moments ago, nothing more is needed.
      Entry* be = owner->handle_ ? im.entries[owner->handle_].get() : nullptr;
      if (be && std::find(be->collider_ids.begin(), be->collider_ids.end(), c->id()) ==
                    be->collider_ids.end())
        be->dirty = true;
      continue;
    }
    build_collider(*c);
  }
}

// Brings Bullet up to date with the game: applies the queues, rebuilds dirty bodies, and passes on
// poses the game changed. Kinematic bodies are left alone, because step moves them gradually
// toward their objects.
void PhysicsWorld::sync() {
  Impl& im = *impl_;
  apply_pending();
  for (auto& e : im.entries) {
    if (!e) continue;
    if (e->dirty && e->kind == Kind::Body) {
      if (RigidBody* b = e->body.get()) {
        Vec3 v = from_bt(e->rigid->getLinearVelocity());
        Vec3 w = from_bt(e->rigid->getAngularVelocity());
        // This frees the slot that build_body takes straight back through new_slot, so the table
        // does not grow while the loop walks over it.
        remove_body(*b);
        // remove_body has queued the body's colliders as candidates for static entries, but
        // build_body gathers them itself. Nothing else is lost by clearing, as apply_pending
        // emptied both queues at the top.
        impl_->pending_bodies.clear();
        impl_->pending_colliders.clear();
        build_body(*b);
        if (Entry* ne = im.entries[b->handle_].get(); ne && ne->rigid) {
          ne->rigid->setLinearVelocity(to_bt(v));
          ne->rigid->setAngularVelocity(to_bt(w));
        }
      }
      continue;
    }
    GameObject* g = e->object.get();
    if (!g) continue;
    if (e->dynamic) {
      // Moved by the game since the world last wrote it: a teleport.
      if (g->transform_version() != e->written_version) {
        // Bullet places a body by its centre of mass, so the object's pose is shifted by
        // com_offset. The interpolation pose is set as well, so the jump is not taken for motion.
        btTransform t = object_pose(*g) * e->com_offset;
        e->rigid->setWorldTransform(t);
        e->rigid->setInterpolationWorldTransform(t);
        im.world.updateSingleAabb(e->rigid);
        e->written_version = g->transform_version();
      }
    } else if (!e->kinematic) {
      // Static colliders and triggers follow their object whenever its pose differs from the last
      // one passed on. This is how a trigger mounted on a moving body travels with it.
      GameObject* cg = e->collider ? &e->collider->game_object() : g;
      btTransform t = object_pose(*cg);
      if (!same_pose(t, e->last_pose)) {
        e->last_pose = t;
        e->object_bt->setWorldTransform(t);
        im.world.updateSingleAabb(e->object_bt.get());
      }
    }
  }
}

// Returns an empty slot, the most recently freed one first. Slot 0 is filled at construction and
// never freed, so a handle of 0 can safely stand for "no entry".
uint32_t PhysicsWorld::new_slot() {
  Impl& im = *impl_;
  if (!im.free_slots.empty()) {
    uint32_t s = im.free_slots.back();
    im.free_slots.pop_back();
    RR_ASSERT(!im.entries[s], "a free physics slot still holds an entry");
    return s;
  }
  im.entries.emplace_back();
  return static_cast<uint32_t>(im.entries.size() - 1);
}

void PhysicsWorld::build_body(RigidBody& body) {
  Impl& im = *impl_;
  RR_ASSERT(!body.handle_, "a body is registered with the world twice");
  GameObject& g = body.game_object();
  std::vector<Collider*> colliders;
  gather_colliders(g, colliders, true);

  auto e = std::make_unique<Entry>();
  e->kind = Kind::Body;
  e->serial = im.next_serial++;
  e->object = g.ref();
  e->body = body.ref<RigidBody>();
  // The layer indexes a table of 32 masks, so a value outside that range is pulled to the nearest
  // end.
  e->layer = std::clamp(g.layer, 0, 31);
  e->kinematic = body.is_kinematic;
  e->dynamic = !body.is_kinematic;
  // The compound's origin sits at the centre of mass, and each child is moved back by the inverse
  // offset. With a centre of mass of (0, -0.5, 0), a collider at the object's origin becomes a
  // child at (0, 0.5, 0), which leaves it in the same place in the world.
  e->com_offset = btTransform(btQuaternion::getIdentity(), to_bt(body.center_of_mass));
  e->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
  // Bullet keeps one friction and one restitution per body, so the colliders' values are averaged:
  // 0.6 and 0.2 on two colliders give 0.4. A body without colliders uses 0.5 and 0.
  float friction = colliders.empty() ? 0.5f : 0, restitution = 0;
  for (Collider* c : colliders) {
    GameObject& cg = c->game_object();
    Vec3 s = cg.lossy_scale();
    OwnedShape shape;
    if (c->concave()) {
      // A moving body cannot carry a concave mesh: use the mesh's bounds.
      btVector3 lo, hi;
      OwnedShape mesh = c->make_shape(s);
      mesh.shape->getAabb(btTransform::getIdentity(), lo, hi);
      shape.shape = std::make_shared<btBoxShape>((hi - lo) * 0.5f);
      btTransform t = relative_pose(g, cg);
      t.setOrigin(t.getOrigin() + (hi + lo) * 0.5f);
      btTransform child = e->com_offset.inverse() * t;
      e->compound->addChildShape(child, shape.shape.get());
    } else {
      shape = c->make_shape(s);
      if (!shape.shape) continue;
      btTransform t = relative_pose(g, cg);
      // The centre offset is scaled in the collider's own axes, then rotated into the body's frame
      // before it is added.
      t.setOrigin(t.getOrigin() + t.getBasis() * to_bt(scale(c->center, s)));
      e->compound->addChildShape(e->com_offset.inverse() * t, shape.shape.get());
    }
    // These three lists run parallel to the compound's children: ray hits use the child index to
    // look up the collider's object, and the shapes must outlive the compound that points to them.
    e->child_objects.push_back(cg.ref());
    e->collider_ids.push_back(c->id());
    e->shapes.push_back(std::move(shape));
    friction += c->friction / colliders.size();
    restitution += c->restitution / colliders.size();
  }

  // Bullet reads a mass of zero as immovable. Kinematic bodies get exactly that, while a dynamic
  // body is held at 0.001 or more so that a zero or negative mass does not freeze it.
  float mass = body.is_kinematic ? 0.0f : std::max(body.mass, 1e-3f);
  btVector3 inertia(0, 0, 0);
  // Without child shapes there is nothing to compute inertia from. An inertia equal to the mass on
  // each axis lets such a body still turn, where zero would make Bullet ignore torque.
  if (mass > 0 && e->compound->getNumChildShapes() > 0)
    e->compound->calculateLocalInertia(mass, inertia);
  else if (mass > 0)
    inertia = btVector3(1, 1, 1) * mass;
  // No motion state is given: sync and step read and write the body's transform directly.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e->compound.get(), inertia);
  info.m_startWorldTransform = object_pose(g) * e->com_offset;
  info.m_linearDamping = body.linear_damping;
  info.m_angularDamping = body.angular_damping;
  info.m_friction = friction;
  info.m_restitution = restitution;
  auto rigid = std::make_unique<btRigidBody>(info);
  e->rigid = rigid.get();
  e->object_bt = std::move(rigid);
  if (body.is_kinematic)
    e->rigid->setCollisionFlags(e->rigid->getCollisionFlags() |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
  // Must be set before the body is added, since adding a dynamic body otherwise gives it the
  // world's gravity.
  if (!body.use_gravity) e->rigid->setFlags(e->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // The body never falls asleep, so a velocity or a pose written by the game takes effect without
  // having to wake it first.
  e->rigid->setActivationState(DISABLE_DEACTIVATION);
  uint32_t slot = new_slot();
  e->index = slot;
  e->rigid->setUserIndex(static_cast<int>(slot));
  if (mass > 0) {
    // Fast small bodies must not tunnel through walls.
    btVector3 lo, hi;
    e->compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // Half the thinnest side, but at least 0.05. A box of 2 x 1 x 4 gives 0.5: it is swept once it
    // moves more than 1.0 in a step, with a sphere of radius 0.4 that fits inside it.
    float r = std::max(0.05f, 0.5f * std::min({size.x(), size.y(), size.z()}));
    // Only a body moving more than its own thickness in one step is swept.
    e->rigid->setCcdMotionThreshold(2 * r);
    e->rigid->setCcdSweptSphereRadius(r * 0.8f);
  }
  im.world.addRigidBody(e->rigid);
  if (!body.use_gravity) e->rigid->setGravity(btVector3(0, 0, 0));
  e->rigid->setLinearVelocity(to_bt(body.pending_velocity_));
  e->rigid->setAngularVelocity(to_bt(body.pending_angular_velocity_));
  // The stored velocities are handed over once; cleared here, they cannot return on a later
  // rebuild unless remove_body saves new ones.
  body.pending_velocity_ = {};
  body.pending_angular_velocity_ = {};
  // Records the pose just used as already known, so the next sync does not take it for a teleport.
  e->written_version = g.transform_version();
  e->last_pose = object_pose(g);
  body.handle_ = slot;
  for (Collider* c : colliders) c->handle_ = 0;
  im.entries[slot] = std::move(e);
}

void PhysicsWorld::build_collider(Collider& c) {
  Impl& im = *impl_;
  RR_ASSERT(!c.handle_, "a collider is registered with the world twice");
  GameObject& g = c.game_object();
  OwnedShape shape = c.make_shape(g.lossy_scale());
  // No slot is taken and the handle stays 0, so the collider takes no part in contacts or queries.
  if (!shape.shape) {
    Log::info("physics: collider on \"" + g.name + "\" has no usable shape");
    return;
  }
  auto e = std::make_unique<Entry>();
  e->kind = c.is_trigger ? Kind::Trigger : Kind::Static;
  e->serial = im.next_serial++;
  e->collider = c.ref<Collider>();
  e->layer = std::clamp(g.layer, 0, 31);
  // A trigger under a body reports as the trigger's own object and follows it.
  e->object = g.ref();
  if (c.is_trigger)
    if (RigidBody* owner = g.get_component_in_parent<RigidBody>(); owner && owner->is_kinematic)
      e->kinematic = false;
  e->compound = std::make_unique<btCompoundShape>(true, 1);
  // Even a single shape is wrapped in a compound, which carries the scaled centre offset. The
  // Bullet object can then use the plain object pose, and the ray code can treat bodies and
  // colliders alike.
  btTransform local(btQuaternion::getIdentity(), to_bt(scale(c.center, g.lossy_scale())));
  e->compound->addChildShape(local, shape.shape.get());
  e->shapes.push_back(std::move(shape));
  e->child_objects.push_back(g.ref());
  auto co = std::make_unique<btCollisionObject>();
  co->setCollisionShape(e->compound.get());
  e->last_pose = object_pose(g);
  co->setWorldTransform(e->last_pose);
  co->setFriction(c.friction);
  co->setRestitution(c.restitution);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds contacts for such an object but applies no push, which lets
  // collect_contacts see the overlap.
  if (c.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  co->setCollisionFlags(flags);
  uint32_t slot = new_slot();
  e->index = slot;
  co->setUserIndex(static_cast<int>(slot));
  e->object_bt = std::move(co);
  // The filter groups have no say in pairing, because the installed callback replaces Bullet's own
  // group test.
  im.world.addCollisionObject(e->object_bt.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter);
  c.handle_ = slot;
  im.entries[slot] = std::move(e);
}

// ------------------------------------------------------------------ queries

bool PhysicsWorld::passes(const Entry& e, const QueryFilter& f) const {
  if (e.kind == Kind::Trigger && !f.hit_triggers) return false;
  if ((f.layer_mask & layer_bit(e.layer)) == 0) return false;
  // A body's entry carries its root object, so ignoring that object skips all of the body's child
  // shapes at once. A trigger on a child has its own object and is not covered by it.
  if (f.ignore && e.object == f.ignore) return false;
  return true;
}

namespace {

// Broadphase leaves whose boxes a ray (or a box around several rays) reaches.
struct Candidates : btBroadphaseRayCallback {
  // Collects without testing anything further. The ray callback type derives from the box callback
  // type, so the same struct serves gather and raycast_all.
  std::vector<const btCollisionObject*>* objects = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    objects->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

bool segment_meets_box(const btVector3& from, const btVector3& inv, float len, const btVector3& lo,
                       const btVector3& hi) {
  // Narrows the stretch of the ray that lies between the box's two planes on each axis. Along +x
  // from the origin with length 10, a box from x 4 to 6 leaves 4..6, a hit if the other axes
  // contain the ray; an empty stretch is a miss.
  float t0 = 0, t1 = len;
  for (int a = 0; a < 3; ++a) {
    float ta = (lo[a] - from[a]) * inv[a], tb = (hi[a] - from[a]) * inv[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

// Exact tests of one ray against the candidates: every hit goes to `sink(hit)`.
template <class Sink>
void PhysicsWorld::cast(const btVector3& from, const btVector3& d, float max_distance,
                        const QueryFilter& filter, Sink&& sink) const {
  const btVector3 to = from + d * max_distance;
  btVector3 inv;
  // A zero component gets a huge inverse instead of a division by zero. The axis then leaves the
  // range open when the start lies between the planes, and empties it when the start lies outside.
  for (int a = 0; a < 3; ++a) inv[a] = d[a] == 0 ? BT_LARGE_FLOAT : 1 / d[a];
  for (const btCollisionObject* co : impl_->candidates) {
    const Entry* e = impl_->from(co);
    if (!e || !passes(*e, filter)) continue;
    const btBroadphaseProxy* proxy = co->getBroadphaseHandle();
    if (proxy && !segment_meets_box(from, inv, max_distance, proxy->m_aabbMin, proxy->m_aabbMax))
      continue;
    const btTransform& world = co->getWorldTransform();
    const btCompoundShape* compound = e->compound.get();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btCollisionShape* shape = compound->getChildShape(i);
      // Each child shape is tested by itself, so one entry can give several hits. Boxes and
      // spheres have direct tests; other shapes go through Bullet's general one.
      btTransform t = world * compound->getChildTransform(i);
      RayShapeHit local;
      bool found = false;
      btVector3 normal;
      float dist = 0;
      if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        auto* box = static_cast<const btBoxShape*>(shape);
        // The ray is moved into the box's own frame; for a rotation, the transpose is the inverse.
        // Distances survive that change, but the normal has to be rotated back.
        found = ray_box(t.invXform(from), t.getBasis().transpose() * d,
                        box->getHalfExtentsWithMargin(), max_distance, local);
        if (found) normal = t.getBasis() * local.normal, dist = local.distance;
      } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        auto* sphere = static_cast<const btSphereShape*>(shape);
        found = ray_sphere(from - t.getOrigin(), d, sphere->getRadius(), max_distance, local);
        if (found) normal = local.normal, dist = local.distance;
      } else {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(co), shape, t, cb);
        found = cb.hasHit();
        // Bullet reports the hit as a fraction of the segment, so 0.25 of a 40-unit ray is a
        // distance of 10.
        if (found) normal = cb.m_hitNormalWorld, dist = cb.m_closestHitFraction * max_distance;
      }
      if (!found) continue;
      RaycastHit h;
      h.object = e->object;
      h.collider =
          static_cast<size_t>(i) < e->child_objects.size() ? e->child_objects[i] : e->object;
      h.point = from_bt(from + d * dist);
      h.normal = from_bt(normal).normalized();
      h.distance = dist;
      h.trigger = e->kind == Kind::Trigger;
      sink(h);
    }
  }
}

void PhysicsWorld::gather(const btVector3& lo, const btVector3& hi) {
  impl_->candidates.clear();
  Candidates cb;
  cb.objects = &impl_->candidates;
  impl_->broadphase.aabbTest(lo, hi, cb);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float max_distance, const QueryFilter& filter) {
  std::optional<RaycastHit> best;
  raycast_many(&origin, 1, direction, max_distance, filter, &best);
  return best;
}

void PhysicsWorld::raycast_many(const Vec3* origins, int count, const Vec3& direction,
                                float max_distance, const QueryFilter& filter,
                                std::optional<RaycastHit>* hits) {
  // Results are cleared before any early return, so the caller never reads old hits. The array
  // must have room for count elements.
  for (int i = 0; i < count; ++i) hits[i].reset();
  Vec3 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (count <= 0 || dir.length_squared() == 0 || !(max_distance > 0)) return;
  // Only queued registrations are applied, not moved poses: objects the game moved since the last
  // sync are still tested where Bullet last had them.
  if (!stepping_) apply_pending();
  const btVector3 d = to_bt(dir);
  // Starts as an inside-out box that the first point snaps to. One box around all the rays means a
  // single broadphase search for the whole batch; it suits rays that start close together, since
  // distant ones draw in everything between them.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (int i = 0; i < count; ++i) {
    btVector3 a = to_bt(origins[i]), b = a + d * max_distance;
    lo.setMin(a);
    lo.setMin(b);
    hi.setMax(a);
    hi.setMax(b);
  }
  gather(lo, hi);
  for (int i = 0; i < count; ++i) {
    std::optional<RaycastHit>& best = hits[i];
    cast(to_bt(origins[i]), d, max_distance, filter, [&best](const RaycastHit& h) {
      // The strict comparison keeps the first hit found when two are equally far.
      if (!best || h.distance < best->distance) best = h;
    });
  }
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction,
                                                  float max_distance, const QueryFilter& filter) {
  std::vector<RaycastHit> out;
  Vec3 dir = direction.normalized();
  if (dir.length_squared() == 0 || !(max_distance > 0)) return out;
  if (!stepping_) apply_pending();
  const btVector3 from = to_bt(origin), d = to_bt(dir), to = from + d * max_distance;
  impl_->candidates.clear();
  Candidates cb;
  cb.objects = &impl_->candidates;
  for (int a = 0; a < 3; ++a) {
    cb.m_rayDirectionInverse[a] = d[a] == 0 ? BT_LARGE_FLOAT : 1 / d[a];
    cb.m_signs[a] = cb.m_rayDirectionInverse[a] < 0;
  }
  // The direction has unit length, so the broadphase's ray parameter is a distance and the limit
  // can be given as one.
  cb.m_lambda_max = max_distance;
  impl_->broadphase.rayTest(from, to, cb);
  cast(from, d, max_distance, filter, [&out](const RaycastHit& h) { out.push_back(h); });
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

std::vector<ObjectRef> PhysicsWorld::overlap_sphere(const Vec3& center, float radius,
                                                    const QueryFilter& filter) {
  std::vector<ObjectRef> out;
  if (!(radius > 0)) return out;
  // Skipped while Bullet is stepping, when the entries must stay as they are.
  if (!stepping_) sync();  // moved scenery counts too
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
  struct Cb : btCollisionWorld::ContactResultCallback {
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const Entry* e = self->impl_->from(co);
      return e && self->passes(*e, *filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // Bullet also reports near misses, with a positive distance; only touching or overlapping
      // shapes count.
      if (cp.getDistance() > 0) return 0;
      const btCollisionObject* other =
          a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
      if (const Entry* e = self->impl_->from(other)) hits.push_back(e->serial);
      return 0;
    }
    const PhysicsWorld* self = nullptr;
    const QueryFilter* filter = nullptr;
    const btCollisionObject* probe = nullptr;
    std::vector<uint64_t> hits;
  } cb;
  cb.self = this;
  cb.filter = &filter;
  cb.probe = &probe;
  impl_->world.contactTest(&probe, cb);
  // One entry can report many contact points. Sorting by serial removes the repeats and gives
  // results in the order the entries were built, independent of Bullet's traversal.
  std::sort(cb.hits.begin(), cb.hits.end());
  cb.hits.erase(std::unique(cb.hits.begin(), cb.hits.end()), cb.hits.end());
  for (uint64_t s : cb.hits) {
    const Entry* e = impl_->by_serial(s);
    if (!e) continue;
    // Several colliders on one object have separate entries, so the object is checked for once
    // more.
    if (std::find(out.begin(), out.end(), e->object) == out.end()) out.push_back(e->object);
  }
  return out;
}

// ------------------------------------------------------------------ stepping

int PhysicsWorld::add_step_hook(std::function<void(float dt)> hook) {
  int id = impl_->next_hook++;
  impl_->hooks.push_back({id, std::move(hook)});
  return id;
}

void PhysicsWorld::remove_step_hook(int id) {
  // The hook is only emptied here. Erasing it could shift the indexes under the loop in step,
  // which drops empty hooks once that loop is done.
  for (auto& h : impl_->hooks)
    if (h.id == id) h.fn = nullptr;
}

void PhysicsWorld::frame_step(Engine& e) {
  const float fixed = e.time().fixed_delta;
  if (!(fixed > 0)) return;
  accumulator_ += e.time().delta;
  // The small addition absorbs rounding when the sum is a hair under a whole number of steps. With
  // a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over.
  int due = static_cast<int>(accumulator_ / fixed + 1e-6);
  if (due > max_steps_per_frame_) {
    // Time beyond the cap is discarded, not carried over, so a slow frame does not burden the
    // following ones with a growing backlog.
    due = max_steps_per_frame_;
    accumulator_ = due * static_cast<double>(fixed);
  }
  for (int i = 0; i < due; ++i) {
    accumulator_ -= fixed;
    // Share of the remaining way for kinematic bodies. Three steps use 1/3, 1/2 and 1, which puts
    // the body at 1/3, 2/3 and the full distance: even motion that ends on the target in the
    // frame's last step.
    kinematic_share_ = 1.0f / static_cast<float>(due - i);
    step(fixed);
  }
  kinematic_share_ = 1;
  if (accumulator_ < 0) accumulator_ = 0;
}

void PhysicsWorld::step(float dt) {
  // A step hook or a contact step that steps the world again would run a step inside a step.
  RR_ASSERT(!in_step_, "the physics step was entered again from inside itself");
  if (in_step_ || stepping_ || !(dt > 0)) return;
  in_step_ = true;
  // Clears the flag on every way out, including an exception from a hook or a contact handler.
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{in_step_};
  Impl& im = *impl_;
  // Synced before the hooks so they find bodies registered and in place, and again after them so
  // that whatever they moved, added or removed is in the coming step.
  sync();
  // Hooks added while they run start with the next step.
  size_t n = im.hooks.size();
  for (size_t i = 0; i < n; ++i)
    if (im.hooks[i].fn) im.hooks[i].fn(dt);
  std::erase_if(im.hooks, [](const Impl::Hook& h) { return !h.fn; });
  sync();

  for (auto& e : im.entries) {
    if (!e) continue;
    GameObject* g = e->object.get();
    if (e->kinematic && e->rigid && g) {
      // Move toward where the game put the object, a share of the way per step of this frame.
      btTransform target = object_pose(*g) * e->com_offset;
      btTransform now = e->rigid->getWorldTransform();
      btVector3 p = now.getOrigin().lerp(target.getOrigin(), kinematic_share_);
      btQuaternion q = now.getRotation().slerp(target.getRotation(), kinematic_share_);
      btTransform next(q, p);
      // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
      // its new pose. Making the two equal gives zero, so a placed body does not fling what it
      // lands on. At a step of 0.02 the limit is a move of 4 units.
      if ((p - now.getOrigin()).length() > kTeleportSpeed * dt)
        e->rigid->setInterpolationWorldTransform(next);
      e->rigid->setWorldTransform(next);
      im.world.updateSingleAabb(e->rigid);
    }
    if (e->rigid) {
      // Taken after the hooks and before the solver, so the relative velocity in a collision
      // report is that of the approach, not what is left after the impact.
      e->velocity_before = e->rigid->getLinearVelocity();
      e->angular_before = e->rigid->getAngularVelocity();
    }
  }

  stepping_ = true;
  // Zero substeps tells Bullet to advance exactly once by dt, without its own time accumulation;
  // frame_step already does that job.
  im.world.stepSimulation(dt, 0, dt);
  stepping_ = false;
  ++step_count_;

  for (auto& e : im.entries) {
    if (!e || !e->dynamic) continue;
    GameObject* g = e->object.get();
    if (!g) continue;
    // Undoes the centre-of-mass shift to get the object's pose. Storing the version after the
    // write keeps sync from reading it as a teleport by the game.
    btTransform t = e->rigid->getWorldTransform() * e->com_offset.inverse();
    g->set_position_and_rotation(from_bt(t.getOrigin()), from_bt(t.getRotation()));
    e->written_version = g->transform_version();
  }

  // Contacts come after the write-back, so handlers see objects where this step left them.
  collect_contacts();
  deliver_contacts();
}

void PhysicsWorld::collect_contacts() {
  Impl& im = *impl_;
  im.events.clear();
  std::map<uint64_t, size_t> this_step;  // pair key -> event index (for new entries)
  int manifolds = im.dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* pm = im.dispatcher.getManifoldByIndexInternal(m);
    Entry* a = im.from(pm->getBody0());
    Entry* b = im.from(pm->getBody1());
    if (!a || !b) continue;
    bool trigger = a->kind == Kind::Trigger || b->kind == Kind::Trigger;
    // Distance is negative in an overlap, and Bullet keeps contacts slightly before touch. A gap
    // of 0.005 thus counts between two bodies but not for a trigger.
    float limit = trigger ? kTriggerDistance : kTouchDistance;
    std::vector<ContactPoint> points;
    for (int i = 0; i < pm->getNumContacts(); ++i) {
      const btManifoldPoint& cp = pm->getContactPoint(i);
      if (cp.getDistance() > limit) continue;
      // Bullet's normal points from body 1 toward body 0.
      points.push_back(
          {from_bt(cp.getPositionWorldOnB()), from_bt(cp.m_normalWorldOnB), cp.getDistance()});
    }
    if (points.empty()) continue;
    uint64_t key = pair_key(a->serial, b->serial);
    auto it = im.pairs.find(key);
    // A known pair only has its step refreshed. Pairs are dropped below once last_seen + 6 is less
    // than the current step: one last seen in step 10 goes at the end of step 17, so step 18 is
    // the first that can report it as entering again.
    if (it != im.pairs.end()) {
      bool seen_this_step = it->second.last_seen == step_count_;
      it->second.last_seen = step_count_;
      auto found = this_step.find(key);
      if (!seen_this_step || found == this_step.end()) continue;  // still touching
      // Another manifold of a pair that entered this step (compound shapes): more points.
      Impl::Event& ev = im.events[found->second];
      // The event's direction was fixed by its first manifold, and this one may list the same two
      // entries the other way round.
      bool flipped = ev.a != a->serial;
      for (auto& p : points) {
        if (flipped) p.normal = -p.normal;
        ev.contacts.push_back(p);
      }
      continue;
    }
    im.pairs.emplace(key, Impl::PairState{step_count_});
    Impl::Event ev;
    ev.a = a->serial;
    ev.b = b->serial;
    ev.trigger = trigger;
    ev.contacts = std::move(points);
    btVector3 at = to_bt(ev.contacts.front().point);
    // Velocity of the body's material at the contact point: linear velocity plus spin crossed with
    // the arm from the centre of mass. A spinning body can therefore strike hard even when its
    // centre is at rest. Entries without a rigid body count as still.
    auto point_velocity = [&at](const Entry& e) {
      if (!e.rigid) return btVector3(0, 0, 0);
      btVector3 r = at - e.rigid->getCenterOfMassPosition();
      return e.velocity_before + e.angular_before.cross(r);
    };
    ev.relative = from_bt(point_velocity(*b) - point_velocity(*a));
    this_step[key] = im.events.size();
    im.events.push_back(std::move(ev));
  }
  // Pairs apart long enough have left each other.
  std::erase_if(im.pairs,
                [this](auto& kv) { return kv.second.last_seen + kExitSteps < step_count_; });
}

namespace {

// Every enabled component of the object, by id, so removals during delivery are seen.
std::vector<ComponentId> receivers(const GameObject& g) {
  // Enabled state is not looked at here; the delivery loop checks it right before each call, since
  // an earlier handler may have changed it.
  std::vector<ComponentId> ids;
  for (auto& c : g.components()) ids.push_back(c->id());
  return ids;
}

bool can_receive(const GameObject* g) {
  return g && !g->pending_removal() && g->active_in_hierarchy();
}

}  // namespace

void PhysicsWorld::deliver_contacts() {
  Impl& im = *impl_;
  // Moved into a local list so that a handler which clears the stored events, as a scene unload
  // does, does not disturb this loop.
  auto events = std::move(im.events);
  im.events.clear();
  for (auto& ev : events) {
    Entry* a = im.by_serial(ev.a);
    Entry* b = im.by_serial(ev.b);
    if (!a || !b) continue;
    // Copied before anything is sent: handlers called for the first side may remove either entry,
    // after which a and b must not be used.
    ObjectRef ra = a->object, rb = b->object;
    auto send = [&](ObjectRef self, ObjectRef other, bool flip) {
      GameObject* g = self.get();
      GameObject* o = other.get();
      if (!can_receive(g) || !can_receive(o)) return;
      if (ev.trigger) {
        for (ComponentId id : receivers(*g)) {
          Component* c = engine_.component(id);
          if (!c || !c->is_active_and_enabled() || !other) continue;
          c->on_trigger_enter(other);
          // A handler may have removed or deactivated its own object, in which case its remaining
          // components hear nothing more. Loss of the other object is checked at the top of each
          // round.
          if (!can_receive(self.get())) return;
        }
        return;
      }
      Collision col;
      col.other = other;
      col.other_tag = o->tag;
      col.other_layer = o->layer;
      col.contacts = ev.contacts;
      if (flip)
        for (auto& p : col.contacts) p.normal = -p.normal;
      // Each side is told the other's velocity relative to itself, so the sign changes together
      // with the normals.
      col.relative_velocity = flip ? -ev.relative : ev.relative;
      for (ComponentId id : receivers(*g)) {
        Component* c = engine_.component(id);
        if (!c || !c->is_active_and_enabled() || !other) continue;
        c->on_collision_enter(col);
        if (!can_receive(self.get())) return;
      }
    };
    // Normals point from b toward a: right for a; b sees them flipped.
    send(ra, rb, false);
    send(rb, ra, true);
  }
}

}  // namespace rr
