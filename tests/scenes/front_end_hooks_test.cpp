// The front end's typed view of the game: the garage's turntable, the match's pickups,
// checkpoint and burning cars, and the match's own back step.
#include "scenes/front_end_hooks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "events/match_events.hpp"
#include "flow/garage/vehicle_selection_687.hpp"
#include "hud/ui_manager_687.hpp"
#include "match/custom_game_manager.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/weapons/missile.hpp"
#include "progress/active_vehicle.hpp"
#include "progress/object_tags.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace {

constexpr float kHooksFrame = 1.0f / 60.0f;

// Gives each test an engine with the game's scenes installed but none loaded; a test picks its
// scene with load(). The collected marks live in the fixture, so repeated collections write into
// the same object and anything left over from an earlier scene or frame would show.
class FrontEndHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The match manager's state and the active vehicle index live outside the engine, so a new
    // engine alone would not clear what an earlier test left.
    CustomGameManager::reset();
    progress::active_object_idx = 0;
    install_scenes(engine);
  }
  void TearDown() override { progress::active_object_idx = 0; }
  // Writes the level before loading, then runs three frames so that the objects of the new scene
  // have been updated before a test looks at them.
  void load(const char* scene) {
    engine.prefs().set_int("Level", 3);
    engine.load_scene(scene);
    for (int i = 0; i < 3; ++i) engine.frame(kHooksFrame);
  }
  // Looks the car up afresh and gives null when there is no player car or it has no health
  // component, so callers assert on the result first.
  HealthPlayer* player_health() {
    ObjectRef car = engine.find_with_tag_first(kPlayerTag);
    return car ? car->get_component<HealthPlayer>() : nullptr;
  }
  Engine engine;
  SceneMarks marks;
};

TEST_F(FrontEndHooksTest, the_garage_shows_its_display_point_and_the_match_has_none) {
  load("vehicleSelection_687");
  auto* garage = engine.find_object_of_type<VehicleSelection_687>();
  ASSERT_TRUE(garage && garage->SPAWNPOINT);
  collect_scene_marks(engine, marks);
  ASSERT_TRUE(marks.display_point.has_value());
  EXPECT_LT(distance(*marks.display_point, garage->SPAWNPOINT->position()), 1e-4f);

  // The same marks object is filled again, so the garage's point has to be cleared and not just
  // left unset.
  load("GamePlay_687");
  collect_scene_marks(engine, marks);
  EXPECT_FALSE(marks.display_point.has_value());
}

// Follows one car from locked to bought. owned_vehicle_price hands back the garage's own price
// label while the shown car is owned, and null while it is for sale or when no garage is loaded.
TEST_F(FrontEndHooksTest, buying_the_shown_vehicle_marks_its_price_owned) {
  load("vehicleSelection_687");
  auto* garage = engine.find_object_of_type<VehicleSelection_687>();
  ASSERT_TRUE(garage && garage->vehiclePrice);
  EXPECT_EQ(owned_vehicle_price(engine), garage->vehiclePrice.get()) << "the first car is owned";
  garage->NextVehicle();
  // The play control follows the lock state the frame before.
  for (int i = 0; i < 2; ++i) engine.frame(kHooksFrame);
  EXPECT_EQ(owned_vehicle_price(engine), nullptr) << "the second car is for sale";
  // Exactly the price of the second car, so the purchase is tested with nothing to spare.
  engine.prefs().set_int("TotalEarning", garage->vehiclesPrice[1]);
  // This call carries out the purchase; the frames after it let the controls catch up with the new
  // lock state.
  garage->ShowDialogs();
  for (int i = 0; i < 2; ++i) engine.frame(kHooksFrame);
  EXPECT_EQ(owned_vehicle_price(engine), garage->vehiclePrice.get()) << "bought";
  EXPECT_EQ(garage->vehiclePrice->text, "$" + std::to_string(garage->vehiclesPrice[1]))
      << "the game's own text stays";
  load("GamePlay_687");
  EXPECT_EQ(owned_vehicle_price(engine), nullptr);
}

TEST_F(FrontEndHooksTest, the_match_marks_its_active_checkpoint_and_pickups_by_their_tags) {
  load("GamePlay_687");
  collect_scene_marks(engine, marks);
  auto count = [&](MarkKind k) {
    return std::count_if(marks.marks.begin(), marks.marks.end(),
                         [&](const SceneMark& m) { return m.kind == k; });
  };
  // Exactly one checkpoint is marked.
  EXPECT_EQ(count(MarkKind::Checkpoint), 1);
  struct Case {
    MarkKind kind;
    const char* tag;
  };
  // Checks whatever the scene already holds: a mark's kind must agree with its object's tag, and
  // the object must be visible. A scene without pickups passes this loop, which is why pickups are
  // made by hand below.
  for (Case c :
       {Case{MarkKind::PickupHealth, kHealthTag}, Case{MarkKind::PickupMissile, kMissileTag},
        Case{MarkKind::Checkpoint, kCheckpointTag}})
    for (const SceneMark& m : marks.marks)
      if (m.kind == c.kind) {
        EXPECT_EQ(m.object->tag, c.tag);
        EXPECT_TRUE(m.object->active_in_hierarchy());
      }
  // Pickups by their tags; a flying missile carries the pickup's tag but is no pickup, and a
  // hidden pickup is not shown.
  ObjectRef health = engine.create_object("HealthPickup");
  health->tag = kHealthTag;
  ObjectRef ammo = engine.create_object("MissilePickup");
  ammo->tag = kMissileTag;
  ObjectRef flying = engine.create_object("Rocket");
  flying->tag = kMissileTag;
  // The component is the only thing that sets this object apart from the ammo pickup, as both
  // carry the same tag.
  flying->add_component<Missile>();
  ObjectRef hidden = engine.create_object("HiddenPickup");
  hidden->tag = kHealthTag;
  hidden->set_active(false);
  engine.frame(kHooksFrame);
  collect_scene_marks(engine, marks);
  // Finds the mark by object identity; no value means the object was not marked at all.
  auto kind_of = [&](const ObjectRef& o) -> std::optional<MarkKind> {
    for (const SceneMark& m : marks.marks)
      if (m.object == o.get()) return m.kind;
    return std::nullopt;
  };
  EXPECT_EQ(kind_of(health), MarkKind::PickupHealth);
  EXPECT_EQ(kind_of(ammo), MarkKind::PickupMissile);
  EXPECT_EQ(kind_of(flying), std::nullopt);
  EXPECT_EQ(kind_of(hidden), std::nullopt);
}

// Damages one car in two steps and checks that the marked fire changes from the small one to the
// large one.
TEST_F(FrontEndHooksTest, a_damaged_car_burns_lightly_then_heavily) {
  load("GamePlay_687");
  HealthPlayer* health = player_health();
  ASSERT_TRUE(health && health->smallFire && health->largeFire);
  collect_scene_marks(engine, marks);
  EXPECT_TRUE(std::none_of(marks.fires.begin(), marks.fires.end(), [&](const SceneFire& f) {
    return f.object == health->smallFire.get() || f.object == health->largeFire.get();
  })) << "an undamaged car does not burn";
  struct Case {
    float damage;
    bool heavy;
  };
  // The damage adds up on the same car: 75 first, then 20 more for 95 in all, so the order of the
  // rows matters.
  for (Case c : {Case{75, false}, Case{20, true}}) {
    health->ApplyDamagPlayer(c.damage);
    collect_scene_marks(engine, marks);
    const GameObject* expected = c.heavy ? health->largeFire.get() : health->smallFire.get();
    const GameObject* other = c.heavy ? health->smallFire.get() : health->largeFire.get();
    auto it = std::find_if(marks.fires.begin(), marks.fires.end(),
                           [&](const SceneFire& f) { return f.object == expected; });
    ASSERT_NE(it, marks.fires.end()) << "health " << health->CurrentHealth;
    EXPECT_EQ(it->heavy, c.heavy);
    // The two fires exclude each other: the small one must be gone once the large one burns.
    EXPECT_TRUE(std::none_of(marks.fires.begin(), marks.fires.end(),
                             [&](const SceneFire& f) { return f.object == other; }));
  }
}

TEST_F(FrontEndHooksTest, a_ram_the_match_tells_is_handed_over_once_where_the_cars_met) {
  load("GamePlay_687");
  ObjectRef player = engine.find_with_tag_first(kPlayerTag);
  ASSERT_TRUE(player);
  ObjectRef rival = engine.create_object("Rammer");
  // Four units to the side puts the halfway point two units from the player.
  rival->set_position(player->position() + Vec3{4, 0, 0});
  MatchFrameRecords& next = MatchEvents::of(engine).next();
  // Hits are written to the next frame's records and are published by the frame run below, so
  // collecting before that frame would not find them. The second record is a weapon hit with no
  // other car, there to be filtered out.
  next.hits.push_back({player, rival, 12, player->position(), HitKind::Ram, true});
  next.hits.push_back({player, {}, 5, player->position(), HitKind::Weapon, true});
  engine.frame(kHooksFrame);
  collect_scene_marks(engine, marks);
  ASSERT_EQ(marks.rams.size(), 1u) << "the ram, not the shot";
  EXPECT_EQ(marks.rams[0].amount, 12);
  // With the rival at x + 4 the middle is x + 2, raised by 0.6. The player's position is read
  // again after the frame, and the 0.3 leaves room for movement during it.
  EXPECT_NEAR(distance(marks.rams[0].where, player->position() + Vec3{2, 0.6f, 0}), 0, 0.3f)
      << "halfway between the two cars";
  // No frame runs in between, so this sees the same publication a second time.
  collect_scene_marks(engine, marks);
  EXPECT_TRUE(marks.rams.empty()) << "a publication is handed over once";
}

// Each step is checked by its return value and by its effect on the clock and the pause menu. The
// steps build on each other: the resume needs the pause before it, and the frozen case needs the
// menu closed again.
TEST_F(FrontEndHooksTest, back_pauses_a_running_match_resumes_it_and_leaves_a_frozen_one_alone) {
  load("GamePlay_687");
  auto* hud = engine.find_object_of_type<UIManager_687>();
  ASSERT_TRUE(hud && hud->pauseMenu);
  EXPECT_EQ(take_game_back_step(engine), BackStep::Pause);
  EXPECT_EQ(engine.time_scale(), 0);
  EXPECT_TRUE(hud->pauseMenu->active_in_hierarchy());
  EXPECT_EQ(take_game_back_step(engine), BackStep::Resume);
  EXPECT_GT(engine.time_scale(), 0);
  EXPECT_FALSE(hud->pauseMenu->active_in_hierarchy());
  // Frozen under a dialog (the pause menu shut): the dialog's buttons decide.
  engine.set_time_scale(0);
  // The clock stands still here as it does in a pause, so the closed menu is what tells the two
  // apart.
  EXPECT_EQ(take_game_back_step(engine), BackStep::None);
  EXPECT_FALSE(hud->pauseMenu->active_in_hierarchy());
  // Outside a match the game has no back step of its own.
  load("vehicleSelection_687");
  EXPECT_EQ(take_game_back_step(engine), BackStep::None);
}

}  // namespace
}  // namespace rr
