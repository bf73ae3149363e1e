/*
 * Fires missiles and sets off explosions among crates that record the damage they receive, then
 * checks who was hit, how often and how hard. Gravity is switched off, so motion comes from the
 * projectiles and the blasts. Crates are placed along or beside the +z axis that the missiles fly
 * down, and time advances in frames of one sixtieth of a second. The tests also wait for missiles,
 * effects and trails to remove themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/weapons/effect.hpp"
#include "platform/weapons/explosion_damage.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/missile.hpp"
#include "platform/weapons/weapon_kit.hpp"

namespace rr::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Takes damage by name, as a car's health does.
class DamageProbe : public ComponentOf<DamageProbe> {
 public:
  static constexpr const char* kTypeName = "DamageProbe";
  static void describe(TypeBuilder<DamageProbe>& t) {
    // Damage is delivered through this registered name, so the string must keep exactly this
    // spelling or the probe would record nothing.
    t.op("ApplyDamagPlayer", &DamageProbe::ApplyDamagPlayer);
  }
  // One entry per delivery, which lets a test tell a single hit of the right size from damage
  // dealt twice.
  std::vector<float> hits;
  void ApplyDamagPlayer(float d) { hits.push_back(d); }
};

class ProjectileTest : public ::testing::Test {
 protected:
  ProjectileTest() { PhysicsWorld::of(engine).set_gravity({}); }

  // A crate at `at` with a body (or static), a tag and a damage probe.
  DamageProbe& crate(const Vec3& at, const std::string& tag, bool body = true) {
    ObjectRef o = engine.create_object(tag);
    o->tag = tag;
    o->set_position(at);
    // The box reaches one unit to each side of the crate's position, so a crate at z = 20 is met
    // at z = 19.
    o->add_component<BoxCollider>().size = {2, 2, 2};
    if (body) o->add_component<RigidBody>().use_gravity = false;
    return o->add_component<DamageProbe>();
  }
  // Flushing first completes objects created since the last frame. Adding 0.5 rounds to the
  // nearest whole frame, so 0.1 seconds gives 6 frames even if the division lands slightly below
  // 6.
  void run(float seconds) {
    engine.flush_creation();
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
  }
  size_t count_type(const char* type) { return engine.find_by_type_name(type, true).size(); }

  Engine engine;
};

TEST_F(ProjectileTest, MissileHitsTheFirstColliderNotIgnoredAndNotOfItsOwnTag) {
  DamageProbe& friendly = crate({0, 0, 8}, "Rival");
  DamageProbe& sibling = crate({0, 0, 14}, "Missile");
  DamageProbe& target = crate({0, 0, 20}, "Player");
  DamageProbe& behind = crate({0, 0, 26}, "Player");
  MissileSpec spec;
  spec.damage = 25;
  spec.ignore_tags = {"Rival"};
  ObjectRef m = engine.instantiate(make_missile_template(spec), {0, 0, 0}, {});
  // The loop ends as soon as the missile is gone, so its effect can be counted before that has had
  // time to remove itself. The limit of 120 frames is two seconds.
  for (int i = 0; i < 120 && m; ++i) engine.frame(kFrame);
  EXPECT_TRUE(friendly.hits.empty()) << "ignored tag";
  EXPECT_TRUE(sibling.hits.empty()) << "its own tag";
  ASSERT_EQ(target.hits.size(), 1u);
  EXPECT_FLOAT_EQ(target.hits[0], 25);
  EXPECT_TRUE(behind.hits.empty()) << "stopped at the first";
  EXPECT_FALSE(m) << "removed itself";
  EXPECT_EQ(count_type("ExplosionEffect"), 1u) << "left its effect";
  run(2);
  EXPECT_EQ(count_type("ExplosionEffect"), 0u) << "the effect removes itself";
  EXPECT_EQ(count_type("SmokeTrail"), 0u) << "the trail lingered, then went";
}

TEST_F(ProjectileTest, MissileSparesItsShooterAndExpiresHarmlessly) {
  DamageProbe& shooter = crate({0, 0, 0}, "Player");
  MissileSpec spec;
  spec.lifetime = 0.5f;
  ObjectRef m = engine.instantiate(make_missile_template(spec), {0, 0, 0}, {});
  // The missile starts inside the shooter's box, so the owner must be set before the first frame
  // runs.
  m->get_component<Missile>()->owner = shooter.game_object().ref();
  DamageProbe& far = crate({0, 0, 60}, "Player");
  // Twice the missile's lifetime, so it has to be gone by the end even though it struck nothing.
  run(1);
  EXPECT_TRUE(shooter.hits.empty());
  EXPECT_TRUE(far.hits.empty()) << "expired after 30 units";
  EXPECT_FALSE(m);
}

TEST_F(ProjectileTest, ExplosionDamagesOnlyObjectsInItsRadiusAndNotIgnoredTags) {
  struct Case {
    Vec3 at;
    const char* tag;
    bool damaged;
  };
  const Case cases[] = {
      {{3, 0, 0}, "Rival", true},       // inside
      {{0, 0, -5.5f}, "Player", true},  // its box reaches inside the radius
      {{0, 0, 9}, "Rival", false},      // outside
      {{-2, 0, 0}, "Health", false},    // ignored tag
      {{0, 3, 0}, "Wall", true},        // static scenery takes the message too
  };
  std::vector<DamageProbe*> probes;
  // The wall gets no rigid body, which makes it static. Converting to std::string compares the
  // text of the tags and not their addresses.
  for (const Case& c : cases) probes.push_back(&crate(c.at, c.tag, c.tag != std::string("Wall")));
  engine.flush_creation();
  // Damage 30 within a radius of 6, sparing "Health". The crate at z = 9 has its nearest face at
  // 8, so it stays outside.
  ObjectRef blast = engine.instantiate(make_explosion_template(30, 6, {"Health"}), {0, 0, 0}, {});
  run(0.1f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(probes[i]->hits.size(), cases[i].damaged ? 1u : 0u) << cases[i].tag << " " << i;
    if (!probes[i]->hits.empty()) {
      EXPECT_FLOAT_EQ(probes[i]->hits[0], 30);
    }
  }
  // Pushed away from the centre.
  auto* pushed = probes[0]->game_object().get_component<RigidBody>();
  // The first crate stands at x = 3, so a push away from the centre must give it speed along +x,
  // while the crate outside the radius stays at rest.
  EXPECT_GT(pushed->velocity().x, 1);
  EXPECT_LT(probes[2]->game_object().get_component<RigidBody>()->speed(), 1e-3f);
  run(2);
  EXPECT_FALSE(blast) << "the explosion removes itself";
  // Checked again after the blast has ended, because an explosion that dealt damage on several
  // frames would add further entries.
  for (DamageProbe* p : probes) EXPECT_LE(p->hits.size(), 1u) << "damage is dealt once";
}

TEST_F(ProjectileTest, ExplosiveMissileDamagesEverythingAround) {
  DamageProbe& hit = crate({0, 0, 20}, "Rival");
  DamageProbe& near = crate({3, 0, 19}, "Rival");
  DamageProbe& away = crate({20, 0, 20}, "Rival");
  MissileSpec spec;
  spec.explosive = true;
  spec.explosion_radius = 5;
  spec.damage = 40;
  engine.instantiate(make_missile_template(spec), {0, 0, 0}, {});
  run(1);
  // The struck crate also stands inside the blast, and must still be damaged once, not once for
  // the impact and again for the explosion.
  EXPECT_EQ(hit.hits.size(), 1u);
  EXPECT_EQ(near.hits.size(), 1u);
  EXPECT_TRUE(away.hits.empty());
}

TEST_F(ProjectileTest, LauncherFiresItsProjectileFromItsMuzzle) {
  ObjectRef car = engine.create_object("car");
  car->tag = "Player";
  car->set_position({0, 0, 0});
  car->add_component<BoxCollider>().size = {2, 1, 4};
  car->add_component<RigidBody>().use_gravity = false;
  ObjectRef muzzle = engine.create_object("muzzle", car);
  // The muzzle lies inside the car's box, which reaches to z = 2, so the missile can arrive at the
  // target only if the car does not count as a hit.
  muzzle->set_local_position({0, 0, 1});
  auto& gun = muzzle->add_component<Launcher>();
  MissileSpec spec;
  spec.damage = 12;
  gun.projectile = make_missile_template(spec);
  DamageProbe& target = crate({0, 0, 15}, "Rival");
  engine.flush_creation();
  ASSERT_TRUE(gun.shoot());
  run(1);
  ASSERT_EQ(target.hits.size(), 1u) << "the car it left did not stop it";
  EXPECT_FLOAT_EQ(target.hits[0], 12);
}

TEST_F(ProjectileTest, SmokeTrailFollowsItsSourceThenFades) {
  ObjectRef source = engine.create_object("source");
  ObjectRef trail = engine.create_object("trail");
  auto& smoke = trail->add_component<SmokeTrail>();
  smoke.source = source;
  smoke.linger = 0.5f;
  for (int i = 0; i < 30; ++i) {
    // The source moves before the frame runs, so the trail can catch up with it in that same
    // frame; after 30 frames both are at z = 14.5.
    source->set_position({0, 0, i * 0.5f});
    engine.frame(kFrame);
  }
  EXPECT_GT(smoke.points().size(), 3u);
  EXPECT_NEAR(trail->position().z, source->position().z, 1e-4f);
  // Losing its source starts the trail's end: it lingers for 0.5 seconds, and the full second that
  // follows leaves time for it to remove itself.
  engine.destroy_immediate(source);
  run(1);
  EXPECT_FALSE(trail);
}

}  // namespace
}  // namespace rr::testing
