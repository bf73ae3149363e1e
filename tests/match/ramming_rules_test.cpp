/*
 * Feeds hand-made CarCollision records to apply_ramming_rules and reads the health of the car that
 * was hit. No physics runs: the speeds, tags, contacts and layers are simply filled in. The table
 * covers the limits of two rules, one for hitting a Rival and one for an AI car hitting the
 * Player. The head-on tests then apply two records in turn and try a target without health.
 */
#include "match/ramming_rules.hpp"

#include <gtest/gtest.h>

#include "match/health_player.hpp"
#include "platform/engine/log.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

struct Ram {
  const char* name;
  const char* other_tag;
  bool ai_driven;
  // Speed of the car doing the ramming. Its whole part is the damage, so 12.7 takes 12 and leaves
  // 88.
  float own_speed;
  float relative_speed;
  int contacts;
  bool damage_enabled;
  // Bit mask of layers that may be damaged. The hit car is on layer 3, so layer_bit(2) spares it
  // and layer_bit(3) does not.
  uint32_t damage_layers;
  int32_t health_after;  // of a car that starts at 100
};

class RammingRules : public ::testing::TestWithParam<Ram> {
 protected:
  Engine engine;
};

TEST_P(RammingRules, HitCarTakesTheRammingCarsOwnSpeed) {
  const Ram& c = GetParam();
  testing::build_match(engine);
  auto hit = testing::make_car(engine, c.other_tag, 100);
  hit->game_object().layer = 3;
  CarCollision collision;
  collision.other = hit->object_ref();
  collision.other_tag = c.other_tag;
  collision.other_layer = 3;
  collision.contact_count = c.contacts;
  collision.own_speed = c.own_speed;
  collision.relative_speed = c.relative_speed;
  collision.ai_driven = c.ai_driven;
  collision.min_collision_force = 5;
  collision.damage_enabled = c.damage_enabled;
  collision.damage_layers = c.damage_layers;
  apply_ramming_rules(collision);
  EXPECT_EQ(hit->CurrentHealth, c.health_after);
}

constexpr uint32_t kAll = kAllLayers;

// Against a Rival the own speed must exceed the minimum of 5, while the relative speed may equal
// it: 5.0 own does nothing, but 6.0 own at 5.0 relative takes 6. An AI car hitting the Player
// needs only an own speed above 4, so 8.9 takes 8 even with no contact, damage off and an empty
// layer mask.
INSTANTIATE_TEST_SUITE_P(
    Cases, RammingRules,
    ::testing::Values(
        Ram{"PlayerRamsRival", "Rival", false, 12.7f, 20, 1, true, kAll, 88},
        Ram{"AiRamsRival", "Rival", true, 9.2f, 9.2f, 2, true, kAll, 91},
        Ram{"OwnSpeedMustBeAboveTheMinimum", "Rival", false, 5.0f, 20, 1, true, kAll, 100},
        Ram{"RelativeSpeedMayEqualTheMinimum", "Rival", false, 6.0f, 5.0f, 1, true, kAll, 94},
        Ram{"RelativeSpeedBelowTheMinimum", "Rival", false, 12, 4.9f, 1, true, kAll, 100},
        Ram{"NoContactPoint", "Rival", false, 12, 20, 0, true, kAll, 100},
        Ram{"DamageOptionOff", "Rival", false, 12, 20, 1, false, kAll, 100},
        Ram{"LayerNotInTheFilter", "Rival", false, 12, 20, 1, true, layer_bit(2), 100},
        Ram{"LayerInTheFilter", "Rival", false, 12, 20, 1, true, layer_bit(3), 88},
        Ram{"AiAtFourExactlySparesThePlayer", "Player", true, 4.0f, 4.0f, 1, true, kAll, 100},
        Ram{"AiAtFourAndAHalfTakesFour", "Player", true, 4.5f, 4.5f, 1, true, kAll, 96},
        Ram{"AiRuleNeedsNoContactOrLayer", "Player", true, 8.9f, 0, 0, false, 0, 92},
        Ram{"PlayerHittingNothingTagged", "Untagged", false, 30, 30, 1, true, kAll, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RammingRulesHeadOn, EachCarTakesTheOthersSpeed) {
  Engine engine;
  testing::build_match(engine);
  auto player = testing::make_car(engine, "Player", 100, "P");
  auto rival = testing::make_car(engine, "Rival", 100, "R");
  CarCollision from_player;
  from_player.other = rival->object_ref();
  from_player.other_tag = "Rival";
  from_player.contact_count = 1;
  from_player.own_speed = 10;
  from_player.relative_speed = 25;
  from_player.min_collision_force = 5;
  from_player.damage_enabled = true;
  from_player.damage_layers = kAllLayers;
  // The copy keeps the contact count, minimum, damage switch and layers; only the target, its tag,
  // the own speed and the AI flag differ.
  CarCollision from_rival = from_player;
  from_rival.other = player->object_ref();
  from_rival.other_tag = "Player";
  from_rival.own_speed = 15;
  from_rival.ai_driven = true;
  apply_ramming_rules(from_player);
  apply_ramming_rules(from_rival);
  // The rival loses the player's 10 and the player loses the rival's 15. The shared relative speed
  // of 25 is not what is subtracted.
  EXPECT_EQ(rival->CurrentHealth, 90);
  EXPECT_EQ(player->CurrentHealth, 85);
}

// A ram hard enough to hurt: against an object without health it changes nothing, adds nothing
// and says nothing, while the same ram takes its speed off a car that has health.
TEST(RammingRulesHeadOn, CarWithoutHealthTakesNothing) {
  Engine engine;
  testing::build_match(engine);
  ObjectRef plain = engine.create_object("Plain");
  // Tagged like a real target, so the tag check cannot be what spares it; the absence of a health
  // component is.
  plain->tag = "Rival";
  engine.flush_creation();
  Ref<HealthPlayer> armoured = testing::make_car(engine, "Rival", 100, "Armoured");
  auto ram = [](ObjectRef other) {
    CarCollision c;
    c.other = other;
    c.other_tag = "Rival";
    c.contact_count = 1;
    c.own_speed = c.relative_speed = 40;
    c.damage_enabled = true;
    c.damage_layers = kAllLayers;
    return c;
  };
  const size_t objects = engine.object_count();
  const size_t components = plain->components().size();
  LogCapture log;
  apply_ramming_rules(ram(plain));
  // Gives work put off to the next frame a chance to show up before the counts are compared.
  engine.frame(testing::kFrame);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->components().size(), components);
  EXPECT_EQ(engine.object_count(), objects);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_EQ(log.size(), 0u) << log.lines().front();
  // The control case: the same record against a car with health takes 40, proving that the ram was
  // strong enough to count.
  apply_ramming_rules(ram(armoured->object_ref()));
  EXPECT_EQ(armoured->CurrentHealth, 60);
}

}  // namespace
}  // namespace rr
