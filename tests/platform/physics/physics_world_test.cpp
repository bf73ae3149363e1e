/*
 * Builds small scenes in an engine, advances them and compares what the physics world reports with
 * hand-computed values. Most tests add objects with colliders, flush creation so they enter the
 * world, set velocities and then run frames or single steps. ContactProbe sits on the objects
 * under test and keeps what the world delivers, so a test can read the entries after the run.
 * Tests that loop over motion cases create a new Engine per case, so no body, step count or
 * contact is carried from one case into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/world_entry.hpp"

namespace rr::testing {
namespace {

// Records what the physics world hands to an object.
class ContactProbe : public ComponentOf<ContactProbe> {
 public:
  static constexpr const char* kTypeName = "ContactProbe";
  // Entries are copied and only ever appended, so counts add up over a whole test.
  std::vector<Collision> collisions;
  std::vector<ObjectRef> triggers;
  // When set, the collision callback removes the other object at once, while the world is still
  // delivering contacts.
  bool destroy_other = false;
  // Outlives the probe: what it received, as "receiver>other".
  std::vector<std::string>* journal = nullptr;
  // Overwritten at each contact, so it holds the value of the latest one; it keeps its initial
  // value if the object has no RigidBody.
  Vec3 before_at_contact;
  void on_collision_enter(const Collision& c) override {
    collisions.push_back(c);
    // The velocity has to be read inside the callback, because later steps replace it.
    if (auto* b = get_component<RigidBody>()) before_at_contact = b->velocity_before_step();
    if (journal) journal->push_back(game_object().name + ">" + (c.other ? c.other->name : "?"));
    // Comes last because the journal line above still needs the other object's name.
    if (destroy_other) engine().destroy_immediate(c.other);
  }
  void on_trigger_enter(ObjectRef other) override { triggers.push_back(other); }
};

using PhysicsWorldTest = PhysicsFixture;

// Counts steps against scaled time, not against frames: 3 frames of 0.1 s at scale 1 are 0.3 s, 12
// frames of 1/60 s at scale 0.5 are 0.1 s, and scale 0 must give no simulated time at all.
TEST_F(PhysicsWorldTest, StepsAtTheFixedRateOnTheScaledClock) {
  struct Case {
    float time_scale;
    float frame_seconds;
    int frames;
  };
  for (Case c : {Case{1, 0.1f, 3}, Case{0.5f, 1 / 60.0f, 12}, Case{0, 0.1f, 5}}) {
    Engine e;
    auto& w = PhysicsWorld::of(e);
    e.set_time_scale(c.time_scale);
    for (int i = 0; i < c.frames; ++i) e.frame(c.frame_seconds);
    double simulated = c.time_scale * c.frame_seconds * c.frames;
    // One step of slack, since frame time that does not fill a whole fixed step yields no step
    // yet.
    EXPECT_NEAR(static_cast<double>(w.step_count()), simulated / e.time().fixed_delta, 1.0)
        << "time scale " << c.time_scale;
  }
}

// Checks the fall in flight first and the rest position afterwards. After 0.5 s the height should
// be 5 - 0.5 * 9.81 * 0.25 = 3.77; the slack of 0.1 absorbs the error of stepping in discrete
// intervals.
TEST_F(PhysicsWorldTest, BodyFallsUnderGravityAndRestsOnTheGround) {
  add_ground();
  ObjectRef ball = add_ball({0, 5, 0}, 0.5f, 1);
  run(0.5f);
  // Free fall for half a second: 5 - g t^2 / 2.
  EXPECT_NEAR(ball->position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  run(3);
  // A resting ball has its centre one radius above the ground, so 0.5.
  EXPECT_NEAR(ball->position().y, 0.5f, 0.06f);
  EXPECT_LT(ball->get_component<RigidBody>()->speed(), 0.1f);
}

// Three boxes stand in line on the ray at z = 2, 5 and 10. The filter decides which of them counts
// as nearest, while the ray itself stays the same.
TEST_F(PhysicsWorldTest, RayCastHitsTheNearestCollider) {
  ObjectRef near_box = add_box({0, 0, 5}, {1, 1, 1}, "Near");
  ObjectRef far_box = add_box({0, 0, 10}, {1, 1, 1}, "Far");
  ObjectRef trigger = add_box({0, 0, 2}, {1, 1, 1}, "Zone");
  trigger->get_component<BoxCollider>()->is_trigger = true;
  engine.flush_creation();

  struct Case {
    const char* name;
    QueryFilter filter;
    ObjectRef expected;
    float box_z;
  };
  // The trigger is closest but is skipped unless the filter asks for it, and ignoring the near box
  // lets the ray go on to the far one.
  std::vector<Case> cases = {
      {"nearest solid", {}, near_box, 5},
      {"triggers included", QueryFilter{kAllLayers, true, {}}, trigger, 2},
      {"nearest ignored", QueryFilter{kAllLayers, false, near_box}, far_box, 10},
  };
  for (const Case& c : cases) {
    auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 100, c.filter);
    ASSERT_TRUE(hit.has_value()) << c.name;
    EXPECT_EQ(hit->object, c.expected) << c.name;
    // The boxes are one unit deep, so the ray enters half a unit before the centre: 4.5 for the
    // box at 5, 1.5 for the trigger at 2, 9.5 for the box at 10.
    EXPECT_NEAR(hit->distance, c.box_z - 0.5f, 0.05f) << c.name;
    EXPECT_NEAR(hit->point.z, c.box_z - 0.5f, 0.05f) << c.name;
    // The surface normal faces back toward the ray's origin.
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f) << c.name;
  }
  // A length of 4 ends before the near box's face at 4.5; the trigger's face at 1.5 is within
  // reach but not counted by default.
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 4).has_value()) << "too short";
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, -1}, 100).has_value()) << "behind";
  // Near and far box; the trigger is left out here too.
  EXPECT_EQ(world().raycast_all({0, 0, 0}, {0, 0, 1}, 100).size(), 2u);
}

// A ball crosses a trigger zone and returns. The zone covers x from -2 to 2, so the ball of radius
// 0.5 overlaps it while its centre is between -2.5 and 2.5, which takes many steps but must give a
// single entry.
TEST_F(PhysicsWorldTest, TriggerReportsOneEntryPerPass) {
  ObjectRef zone = add_box({0, 0, 0}, {4, 4, 4}, "Zone");
  zone->get_component<BoxCollider>()->is_trigger = true;
  auto& probe = zone->add_component<ContactProbe>();
  ObjectRef ball = add_ball({-6, 0, 0}, 0.5f, 1, false);
  auto& ball_probe = ball->add_component<ContactProbe>();
  engine.flush_creation();
  auto* body = ball->get_component<RigidBody>();

  body->set_velocity({6, 0, 0});
  run(2);  // through the zone and out the other side
  // The ball must have left the zone completely, otherwise the way back would not be a new entry.
  ASSERT_GT(ball->position().x, 3);
  EXPECT_EQ(probe.triggers.size(), 1u);
  EXPECT_EQ(ball_probe.triggers.size(), 1u);
  // Stops the test before the index below reads an empty vector.
  ASSERT_FALSE(probe.triggers.empty());
  EXPECT_EQ(probe.triggers[0], ball);
  EXPECT_TRUE(probe.collisions.empty()) << "a trigger never collides";

  body->set_velocity({-6, 0, 0});
  run(2);  // and back again
  // The list was not cleared, so 2 means one entry for each pass.
  EXPECT_EQ(probe.triggers.size(), 2u);
  EXPECT_LT(ball->position().x, -3) << "the trigger did not push";
}

// Two balls meet head-on, against a standing one, and from behind. Their surfaces start 5 units
// apart (centres 6 apart, radii 0.5), so closing speeds of 10, 8 and 8 bring them together after
// 0.5 to 0.63 s, well inside the run.
TEST_F(PhysicsWorldTest, CollisionEntryCarriesTheOtherAndTheClosingSpeed) {
  struct Case {
    float va, vb;
  };
  for (Case c : {Case{5, -5}, Case{8, 0}, Case{12, 4}}) {
    Engine e;
    PhysicsWorld::of(e).set_gravity({});
    auto make = [&](float x, float v, const char* tag) {
      ObjectRef o = e.create_object(tag);
      o->tag = tag;
      o->layer = 3;
      o->set_position({x, 0, 0});
      o->add_component<SphereCollider>().radius = 0.5f;
      auto& b = o->add_component<RigidBody>();
      b.use_gravity = false;
      // With neither damping nor gravity the balls arrive at exactly the speeds they were given,
      // which the checks below rely on.
      b.linear_damping = 0;
      b.set_velocity({v, 0, 0});
      return o;
    };
    ObjectRef a = make(-3, c.va, "A");
    ObjectRef b = make(3, c.vb, "B");
    auto& pa = a->add_component<ContactProbe>();
    auto& pb = b->add_component<ContactProbe>();
    e.flush_creation();
    for (int i = 0; i < 120; ++i) e.frame(kFrame);

    // Fatal check, since the entry is read by index afterwards.
    ASSERT_EQ(pa.collisions.size(), 1u) << c.va << " vs " << c.vb;
    ASSERT_EQ(pb.collisions.size(), 1u);
    const Collision& ca = pa.collisions[0];
    EXPECT_EQ(ca.other, b);
    EXPECT_EQ(ca.other_tag, "B");
    EXPECT_EQ(ca.other_layer, 3);
    EXPECT_GE(ca.contact_count(), 1);
    // Positive in all three cases because A is the faster one along +x: 12 and 4 give 8.
    float closing = c.va - c.vb;
    EXPECT_NEAR(ca.relative_velocity.length(), closing, 0.05f * closing);
    // The relative velocity is the other's minus the receiver's own: for 12 and 4, A sees 4 - 12 =
    // -8 and B sees +8.
    EXPECT_NEAR(ca.relative_velocity.x, -closing, 0.05f * closing) << "B as seen from A";
    EXPECT_NEAR(pb.collisions[0].relative_velocity.x, closing, 0.05f * closing);
    // A is on the left of B, so a normal pointing toward A has a negative x.
    EXPECT_LT(ca.contacts[0].normal.x, -0.9f) << "normal points from the other toward A";
    EXPECT_NEAR(pa.before_at_contact.x, c.va, 1e-3f) << "the speed the contact met";
    // The current velocity has changed through the impact, while the value saved in the callback
    // still shows the speed before it.
    EXPECT_LT(a->get_component<RigidBody>()->velocity().x, c.va - 1) << "bounced since";
  }
}

// Ball a destroys ball b from within its own contact callback. The world has to finish delivering
// that step with b gone.
TEST_F(PhysicsWorldTest, RemovingInsideAContactStepIsSafeAndSilencesTheRemoved) {
  world().set_gravity({});
  ObjectRef a = add_ball({-2, 0, 0}, 0.5f, 1, false);
  ObjectRef b = add_ball({2, 0, 0}, 0.5f, 1, false);
  auto& pa = a->add_component<ContactProbe>();
  pa.destroy_other = true;
  auto& pb = b->add_component<ContactProbe>();
  engine.flush_creation();
  a->get_component<RigidBody>()->set_velocity({5, 0, 0});
  // The id is taken while b exists; the reference pb must not be used once the object is
  // destroyed.
  ComponentId pb_id = pb.id();
  run(1.5f);
  EXPECT_EQ(pa.collisions.size(), 1u);
  // A reference to a destroyed object tests as false.
  EXPECT_FALSE(b) << "removed in the contact step";
  EXPECT_EQ(engine.component(pb_id), nullptr);
  EXPECT_EQ(world().body_count(), 1u);
  // The balls touch when the centre of a is at x = 1, so getting beyond that point needs b out of
  // the way.
  EXPECT_GT(a->position().x, 1) << "the removed body no longer blocks";
}

// Runs the same scene twice. The first run finds the frame of contact, the second marks ball a at
// the start of exactly that frame. This works only because both runs play out identically up to
// the mark.
TEST_F(PhysicsWorldTest, ObjectMarkedForRemovalReceivesNoContactStep) {
  // Runs two balls into each other; with mark_frame >= 0 ball "a" is marked for removal (it goes
  // at the end of that frame) at the start of that frame. Returns the frame of the first contact.
  auto run_once = [](int mark_frame, std::vector<std::string>& journal) {
    Engine e;
    PhysicsWorld::of(e).set_gravity({});
    auto ball = [&](const char* name, float x) {
      ObjectRef o = e.create_object(name);
      o->set_position({x, 0, 0});
      o->add_component<SphereCollider>().radius = 0.5f;
      o->add_component<RigidBody>().use_gravity = false;
      o->add_component<ContactProbe>().journal = &journal;
      return o;
    };
    ObjectRef a = ball("a", -2);
    ball("b", 2);
    e.flush_creation();
    // The surfaces are 3 units apart, so at speed 7 the contact comes after about 0.43 s, within
    // the 60 frames.
    a->get_component<RigidBody>()->set_velocity({7, 0, 0});
    int first = -1;
    for (int i = 0; i < 60; ++i) {
      if (i == mark_frame) e.destroy(a);
      e.frame(kFrame);
      // Keeps the first frame with an entry; later frames find the value already set.
      if (first < 0 && !journal.empty()) first = i;
    }
    return first;
  };
  std::vector<std::string> free_run;
  int contact_frame = run_once(-1, free_run);
  // A result of -1 passed on as the mark would mean no removal at all.
  ASSERT_GE(contact_frame, 0);
  // One entry from a about b and one from b about a.
  EXPECT_EQ(free_run.size(), 2u) << "one step each";

  std::vector<std::string> journal;
  run_once(contact_frame, journal);
  // Being empty also rules out the entry that the surviving ball b would get about a.
  EXPECT_TRUE(journal.empty()) << "no step for or about a removed object: " << journal.size();
}

// Gives masses 1 and 100 the same push in each mode and compares the speeds after one step. In the
// mass-free modes they match; in the others the light body is 100 times as fast.
TEST_F(PhysicsWorldTest, ForceModesAndMass) {
  struct Case {
    ForceMode mode;
    bool mass_free;
  };
  for (Case c : {Case{ForceMode::Acceleration, true}, Case{ForceMode::Force, false},
                 Case{ForceMode::VelocityChange, true}, Case{ForceMode::Impulse, false}}) {
    Engine e;
    auto& w = PhysicsWorld::of(e);
    w.set_gravity({});
    std::vector<Ref<RigidBody>> bodies;
    for (float mass : {1.0f, 100.0f}) {
      ObjectRef o = e.create_object("b");
      // Using the mass as x keeps the two spheres 99 units apart, so no contact disturbs the
      // speeds.
      o->set_position({mass, 0, 0});
      o->add_component<SphereCollider>();
      auto& b = o->add_component<RigidBody>();
      b.mass = mass;
      b.linear_damping = 0;
      bodies.push_back(b.ref<RigidBody>());
    }
    e.flush_creation();
    for (auto& b : bodies) b->add_force({0, 0, 60}, c.mode);
    // Steps the world directly, so exactly one step of known length acts on the bodies, whatever
    // the frame clock does.
    w.step(1.0f / 60.0f);
    float light = bodies[0]->velocity().z, heavy = bodies[1]->velocity().z;
    // Without this, two bodies that never moved would pass either comparison below.
    EXPECT_GT(light, 0);
    if (c.mass_free)
      EXPECT_NEAR(light, heavy, 1e-4f);
    else
      EXPECT_NEAR(light, heavy * 100, 1e-2f * light);
  }
}

// Ball a flies straight at ball b with the pair of layers switched off. It has to end with no
// entry and more than one diameter past b's start at x = 2.
TEST_F(PhysicsWorldTest, LayersThatDoNotCollidePassThrough) {
  world().set_gravity({});
  world().set_layers_collide(1, 2, false);
  ObjectRef a = add_ball({-2, 0, 0}, 0.5f, 1, false);
  ObjectRef b = add_ball({2, 0, 0}, 0.5f, 1, false);
  a->layer = 1;
  b->layer = 2;
  auto& pa = a->add_component<ContactProbe>();
  engine.flush_creation();
  a->get_component<RigidBody>()->set_velocity({5, 0, 0});
  run(1.5f);
  EXPECT_TRUE(pa.collisions.empty());
  EXPECT_GT(a->position().x, 3);
  EXPECT_TRUE(world().layers_collide(1, 1));
  // Asked in the reverse order of the setting above, so the switch has to hold both ways; layer 1
  // against itself is unaffected.
  EXPECT_FALSE(world().layers_collide(2, 1));
}

// The pusher is moved through its transform alone. 120 frames at 10 units per second carry it 20
// units, from -4 to 16, and the crate in its way must be shoved along.
TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsObjectAndPushes) {
  add_ground();
  ObjectRef pusher = add_box({-4, 1, 0}, {2, 2, 2}, "Train");
  auto& kb = pusher->add_component<RigidBody>();
  kb.is_kinematic = true;
  ObjectRef box = engine.create_object("crate");
  box->set_position({0, 0.5f, 0});
  box->add_component<BoxCollider>();
  box->add_component<RigidBody>().mass = 1;
  auto& probe = box->add_component<ContactProbe>();
  engine.flush_creation();
  for (int i = 0; i < 120; ++i) {
    // Moved before the frame, so the steps in that frame work with the new position.
    pusher->set_position(pusher->position() + Vec3{10 * kFrame, 0, 0});
    engine.frame(kFrame);
  }
  EXPECT_NEAR(pusher->position().x, 16, 0.01f) << "the world never moves a kinematic object";
  EXPECT_GT(box->position().x, 15) << "shoved ahead";
  // Picked out by tag, because the probe records other contacts as well, such as the ground the
  // crate stands on.
  auto hit = std::find_if(probe.collisions.begin(), probe.collisions.end(),
                          [](const Collision& c) { return c.other_tag == "Train"; });
  ASSERT_NE(hit, probe.collisions.end());
  // The pusher stays against the crate for many frames, yet only the beginning of the contact
  // counts.
  EXPECT_EQ(std::count_if(probe.collisions.begin(), probe.collisions.end(),
                          [](const Collision& c) { return c.other_tag == "Train"; }),
            1);
  // The crate is at rest when hit, so it sees the pusher at +10, a speed that was never set and
  // comes from the transform's movement.
  EXPECT_NEAR(hit->relative_velocity.x, 10, 1);
}

TEST_F(PhysicsWorldTest, OverlapSphereFindsObjectsInsideOnly) {
  ObjectRef inside = add_box({2, 0, 0}, {1, 1, 1});
  // Spans x from 4.4 to 5.4, so it is only partly within the radius of 5 and still has to be
  // found; the next box starts at 7.5.
  ObjectRef edge = add_box({4.9f, 0, 0}, {1, 1, 1});
  ObjectRef outside = add_box({8, 0, 0}, {1, 1, 1});
  engine.flush_creation();
  auto found = world().overlap_sphere({0, 0, 0}, 5);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_NE(std::find(found.begin(), found.end(), inside), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), edge), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), outside), found.end());
}

TEST_F(PhysicsWorldTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
  ObjectRef wall = add_box({0, 0, 5}, {4, 4, 1});
  engine.flush_creation();
  EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
  wall->set_active(false);
  // No step runs between the switch and the query, so deactivating must act on queries at once.
  // The same goes for activating below.
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
  wall->set_active(true);
  EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
  wall->set_position({0, 0, 20});
  // After the move a step is run before the query. The wall's face is then at 19.5, out of reach
  // of a ray of length 10.
  world().step(kFrame);
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 10).has_value()) << "moved scenery follows";
}

}  // namespace
}  // namespace rr::testing

namespace rr::testing {
namespace {

// The shapes share the centre z = 10 and differ in how far they reach toward the ray: box 10 - 1 =
// 9, sphere 10 - 0.75 = 9.25, capsule 10 - 0.5 = 9.5, flat mesh 10.
TEST_F(PhysicsWorldTest, RayCastMeetsEveryShapeKindAtItsSurface) {
  struct Case {
    const char* kind;
    float near_face;  // distance from the ray's origin to the shape's near surface
  };
  const Case cases[] = {{"box", 9}, {"sphere", 9.25f}, {"capsule", 9.5f}, {"mesh", 10}};
  for (const Case& c : cases) {
    Engine e;
    ObjectRef o = e.create_object(c.kind);
    o->set_position({0, 0, 10});
    // A std::string makes the comparisons below compare text, not pointers.
    std::string kind = c.kind;
    if (kind == "box") {
      o->add_component<BoxCollider>().size = {2, 2, 2};
    } else if (kind == "sphere") {
      o->add_component<SphereCollider>().radius = 0.75f;
    } else if (kind == "capsule") {
      auto& cap = o->add_component<CapsuleCollider>();
      cap.radius = 0.5f;
      // The height does not enter the expected distance, as the capsule's long axis lies across
      // the ray.
      cap.height = 3;
    } else {
      // A wall of two triangles facing the ray, in the plane z = 10.
      auto& mesh = o->add_component<MeshCollider>();
      // Vertices are relative to the object, so z = 0 ends up at 10 in the world.
      mesh.vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
      // Both triangles share the diagonal from vertex 0 to 2, and the ray through the centre meets
      // precisely that seam.
      mesh.indices = {0, 1, 2, 0, 2, 3};
    }
    e.flush_creation();
    auto hit = PhysicsWorld::of(e).raycast({0, 0, 0}, {0, 0, 1}, 50);
    ASSERT_TRUE(hit.has_value()) << c.kind;
    EXPECT_EQ(hit->object, o) << c.kind;
    EXPECT_NEAR(hit->distance, c.near_face, 0.06f) << c.kind;
    EXPECT_LT(hit->normal.z, -0.9f) << c.kind;
    // The widest shape, the mesh, reaches x = 2, so a parallel ray at x = 3 misses all of them.
    EXPECT_FALSE(PhysicsWorld::of(e).raycast({3, 0, 0}, {0, 0, 1}, 50).has_value())
        << c.kind << ": beside it";
  }
}

// The nose sphere has no RigidBody of its own and joins the body of its root. Its centre is at 10
// - 2 = 8 and its front at 7.5, ahead of the box face at 9, so the ray meets the child first.
TEST_F(PhysicsWorldTest, ChildCollidersFormOneBodyThatReportsAsItsRoot) {
  ObjectRef root = engine.create_object("vehicle");
  root->tag = "Car";
  root->set_position({0, 0, 10});
  auto& body = root->add_component<RigidBody>();
  body.use_gravity = false;
  body.linear_damping = 0;
  root->add_component<BoxCollider>().size = {2, 1, 2};
  ObjectRef nose = engine.create_object("nose", root);
  nose->set_local_position({0, 0, -2});
  nose->add_component<SphereCollider>().radius = 0.5f;
  engine.flush_creation();
  EXPECT_EQ(world().body_count(), 1u);
  auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 50);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, root) << "the body's object";
  EXPECT_EQ(hit->collider, nose) << "the collider's own object";
  EXPECT_NEAR(hit->distance, 7.5f, 0.05f);

  // Both move together: the world writes the root's transform only.
  body.set_velocity({0, 0, 2});
  // One second at 2 units per second takes the root from 10 to 12 and the nose from 8 to 10.
  run(1);
  EXPECT_NEAR(root->position().z, 12, 0.05f);
  EXPECT_NEAR(nose->position().z, 10, 0.05f);
  // An unchanged local offset shows that the child was carried along by its parent and not written
  // separately.
  EXPECT_NEAR(nose->local_position().z, -2, 1e-4f);
}

}  // namespace
}  // namespace rr::testing
