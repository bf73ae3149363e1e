// The hazards' commands: the weapon buttons, pickups and the train as the match meets them, the
// back key, and expectations for values drawn at random (the game-over bonus), which a script can
// bound but not name.
//   fire                                 presses the HUD's fire button, as a player would
//   switch weapon                        presses the HUD's weapon switch button
//   pickup health|missile|weapon BY-TAG  the first active car tagged BY-TAG drives into that
//                                        pickup (which must be out in the arena)
//   train hit TAG SPEED                  the train touches the first active car tagged TAG while
//                                        that car moves at SPEED units/s along its heading
//   wound TAG N                          the first active car tagged TAG is damaged down to N
//                                        health, through its damage entry point
//   expect health TAG N                  the first active car tagged TAG has N health
//   key escape                           the back key goes down before the next frame
//   expect pref-within KEY LOW HIGH      an integer key holds a value in LOW..HIGH (inclusive)
//   expect text+pref TYPE.FIELD "PREFIX" KEY
//                                        the text shown is PREFIX followed by the integer key
#include <string>
#include <vector>

#include "hud/ui_manager_687.hpp"
#include "match/health_player.hpp"
#include "match/power_up_animation.hpp"
#include "match/train_controller.hpp"
#include "match/train_initer.hpp"
#include "match/weapon_collector.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/keyboard.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/rigid_body.hpp"
#include "scenario/command_registry.hpp"
#include "scenario/core_command_parts.hpp"
#include "scenario/scene_lookup.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

constexpr const char* kSwitchButton = "SwitchButton";

// Presses a button as a player would: a greyed or hidden one ignores the press.
std::string press(Context& ctx, ObjectRef object, const std::string& what) {
  GameObject* g = object.get();
  Button* button = g ? g->get_component<Button>() : nullptr;
  if (!button) return "there is no " + what;
  Ref<Button> target = button->ref<Button>();
  ctx.engine.run_step([&] {
    if (Button* live = target.get()) live->press();
  });
  return {};
}

std::string cmd_fire(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 0, "fire"); !e.empty()) return e;
  UIManager_687* hud = ctx.engine.find_object_of_type<UIManager_687>(true);
  return press(ctx, hud ? hud->FireButton : ObjectRef{}, "HUD fire button");
}

std::string cmd_switch_weapon(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 0, 0, "switch weapon"); !e.empty()) return e;
  return press(ctx, ctx.engine.find_by_name(kSwitchButton), "weapon switch button");
}

ObjectRef first_car(Context& ctx, const std::string& tag, std::string* error) {
  ObjectRef car = ctx.engine.find_with_tag_first(tag);
  if (!car) *error = "there is no active car tagged \"" + tag + "\"";
  return car;
}

// The trigger of the pickup of a kind, when it is out in the arena.
Component* pickup_trigger(Context& ctx, const std::string& kind, std::string* error) {
  if (kind == "weapon") {
    if (auto* c = ctx.engine.find_object_of_type<WeaponCollector>()) return c;
    *error = "there is no weapon pickup out in the arena";
    return nullptr;
  }
  const char* tag = kind == "health" ? "Health" : kind == "missile" ? "Missile" : nullptr;
  if (!tag) {
    *error = "pickup needs health, missile or weapon, not \"" + kind + "\"";
    return nullptr;
  }
  for (ObjectRef o : ctx.engine.find_with_tag(tag))
    if (auto* a = o->get_component<PowerUpAnimation>()) return a;
  *error = "the " + kind + " pickup is not out in the arena";
  return nullptr;
}

std::string cmd_pickup(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "pickup health|missile|weapon BY-TAG"); !e.empty()) return e;
  std::string error;
  Component* trigger = pickup_trigger(ctx, args[0], &error);
  if (!trigger) return error;
  ObjectRef car = first_car(ctx, args[1], &error);
  if (!car) return error;
  Ref<Component> target = trigger->ref();
  ctx.engine.run_step([&] {
    if (Component* live = target.get()) live->on_trigger_enter(car);
  });
  return {};
}

std::string cmd_train_hit(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "train hit TAG SPEED"); !e.empty()) return e;
  auto speed = parse_float(args[1]);
  if (!speed || *speed < 0) return "train hit needs a SPEED from 0, not \"" + args[1] + "\"";
  TrainIniter* initer = TrainIniter::instance.get();
  GameObject* train_object = initer ? initer->tempTrain.get() : nullptr;
  TrainController* train = train_object ? train_object->get_component<TrainController>() : nullptr;
  if (!train) return "there is no train in the match";
  std::string error;
  ObjectRef car = first_car(ctx, args[0], &error);
  if (!car) return error;
  RigidBody* body = car->get_component<RigidBody>();
  if (!body) return "the car tagged \"" + args[0] + "\" has no rigid body";
  body->set_velocity(car->forward() * *speed);
  Ref<TrainController> target = train->ref<TrainController>();
  ctx.engine.run_step([&] {
    if (TrainController* live = target.get())
      if (GameObject* g = car.get()) live->hit_car(*g);
  });
  return {};
}

HealthPlayer* car_health(Context& ctx, const std::string& tag, std::string* error) {
  ObjectRef car = first_car(ctx, tag, error);
  if (!car) return nullptr;
  HealthPlayer* health = car->get_component<HealthPlayer>();
  if (!health) *error = "the car tagged \"" + tag + "\" has no HealthPlayer";
  return health;
}

std::string cmd_wound(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "wound TAG N"); !e.empty()) return e;
  auto want = parse_int(args[1]);
  if (!want || *want < 1) return "wound needs a health from 1, not \"" + args[1] + "\"";
  std::string error;
  HealthPlayer* health = car_health(ctx, args[0], &error);
  if (!health) return error;
  if (health->CurrentHealth < *want)
    return "the car tagged \"" + args[0] + "\" has only " + std::to_string(health->CurrentHealth) +
           " health";
  Ref<HealthPlayer> target = health->ref<HealthPlayer>();
  const float damage = static_cast<float>(health->CurrentHealth - *want);
  ctx.engine.run_step([&] {
    if (HealthPlayer* live = target.get()) live->ApplyDamagPlayer(damage);
  });
  return {};
}

std::string cmd_expect_health(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 2, 2, "expect health TAG N"); !e.empty()) return e;
  auto want = parse_int(args[1]);
  if (!want) return "expect health needs a whole number, not \"" + args[1] + "\"";
  std::string error;
  HealthPlayer* health = car_health(ctx, args[0], &error);
  if (!health) return error;
  if (health->CurrentHealth == *want) return {};
  return "expected the car tagged \"" + args[0] + "\" (" + health->game_object().name +
         ") to have " + args[1] + " health, it has " + std::to_string(health->CurrentHealth);
}

std::string cmd_key(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 1, 1, "key escape"); !e.empty()) return e;
  if (args[0] != "escape") return "key knows only escape, not \"" + args[0] + "\"";
  Keyboard::of(ctx.engine).press(Key::Escape);
  return {};
}

std::string cmd_expect_pref_within(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 3, 3, "expect pref-within KEY LOW HIGH"); !e.empty()) return e;
  auto low = parse_int(args[1]);
  auto high = parse_int(args[2]);
  if (!low || !high) return "expect pref-within needs whole numbers LOW and HIGH";
  PreferenceStore& prefs = ctx.engine.prefs();
  if (prefs.type_of(args[0]) != PreferenceStore::Type::Int)
    return "expected pref " + args[0] + " to hold an integer";
  int32_t actual = prefs.get_int(args[0]);
  if (actual >= *low && actual <= *high) return {};
  return "expected pref " + args[0] + " within " + args[1] + ".." + args[2] + ", found " +
         std::to_string(actual);
}

// The Text on the object a reference field holds (or the first one below it).
Text* text_of(Context& ctx, const std::string& field, std::string* error) {
  auto object = field_object(ctx.engine, field, error);
  if (!object) return nullptr;
  GameObject* g = object->get();
  if (!g) {
    *error = field + " holds no object";
    return nullptr;
  }
  Text* text = g->get_component<Text>();
  if (!text) text = g->get_component_in_children<Text>(true);
  if (!text) *error = field + " holds <" + g->name + ">, which has no Text";
  return text;
}

std::string cmd_expect_text_pref(Context& ctx, const std::vector<std::string>& args) {
  if (auto e = check_arity(args, 3, 3, "expect text+pref TYPE.FIELD \"PREFIX\" KEY"); !e.empty())
    return e;
  std::string error;
  Text* text = text_of(ctx, args[0], &error);
  if (!text) return error;
  std::string want = args[1] + std::to_string(ctx.engine.prefs().get_int(args[2]));
  if (text->text == want) return {};
  return "expected the text of " + args[0] + " to be \"" + want + "\" (" + args[2] + "), it is \"" +
         text->text + "\"";
}

}  // namespace

void register_hazard_commands(CommandRegistry& registry) {
  registry.add("fire", cmd_fire);
  registry.add("switch weapon", cmd_switch_weapon);
  registry.add("pickup", cmd_pickup);
  registry.add("train hit", cmd_train_hit);
  registry.add("wound", cmd_wound);
  registry.add("expect health", cmd_expect_health);
  registry.add("key", cmd_key);
  registry.add("expect pref-within", cmd_expect_pref_within);
  registry.add("expect text+pref", cmd_expect_text_pref);
}

}  // namespace rr::scenario
