/*
 * Makes the templates from which a match's cars are built: make_car_template supplies the vehicle
 * itself, and an extra step adds the look, health, two fires and the wreck. Rivals and the player
 * share that step through add_health_and_looks; a rival is also AI driven, tagged and given its
 * own health bar.
 */
#include <string>

#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/vehicle/car_template.hpp"
#include "progress/object_tags.hpp"
#include "scenes/gameplay_parts.hpp"

namespace rr::gameplay {

namespace {

constexpr const char* kCarMeshPrefix = "car:";
constexpr const char* kWreckMeshPrefix = "wreck:";
constexpr const char* kLightFireMesh = "fire:light";
constexpr const char* kHeavyFireMesh = "fire:heavy";
constexpr float kFireHeight = 1.1f;
constexpr float kBarHeight = 2.6f;

// The burnt-out shell left where a car was removed: scenery that cars bump into.
Template wreck_template(const CarSpec& car) {
  const Vec3 size = car.settings.chassis_size;
  // The size and name are captured as copies, so the template does not depend on the CarSpec
  // staying alive.
  return Template("Wreck " + car.name, [size, name = car.name](GameObject& root) {
    auto& look = root.add_component<Renderable>();
    look.mesh = kWreckMeshPrefix + name;
    look.color = {0.15f, 0.13f, 0.12f, 1};
    auto& box = root.add_component<BoxCollider>();
    box.size = size;
    // The box is raised by half its height to stand on the object's origin: a chassis 1.4 high
    // fills 0 to 1.4 instead of reaching 0.7 below it.
    box.center = {0, size.y * 0.5f, 0};
  });
}

// The fire is a child of the car, so it moves with it. It starts inactive and burns only once
// something activates it.
ObjectRef fire(GameObject& car, const char* name, const char* mesh) {
  Engine& engine = car.engine();
  ObjectRef f = engine.create_object(name, car.ref());
  f->set_local_position({0, kFireHeight, 0});
  auto& look = f->add_component<Renderable>();
  look.mesh = mesh;
  look.size = {1.2f, 1.2f, 1.2f};
  f->set_active(false);
  return f;
}

void add_health_and_looks(GameObject& root, const CarSpec& car, const Template& wreck) {
  // A look that the car already has is kept, with its mesh and colour; this one only fills the
  // gap.
  if (!root.get_component<Renderable>()) {
    auto& look = root.add_component<Renderable>();
    look.mesh = kCarMeshPrefix + car.name;
    look.color = car.color;
  }
  auto& health = root.add_component<HealthPlayer>();
  health.StartingHealth = car.StartingHealth;
  // Both values are set so that the car starts with full health.
  health.CurrentHealth = car.StartingHealth;
  health.smallFire = fire(root, "SmallFire", kLightFireMesh);
  health.largeFire = fire(root, "LargeFire", kHeavyFireMesh);
  // HealthPlayer receives the template of the wreck, not an object, so building a car puts no
  // wreck in the scene.
  health.destroyedCar = wreck;
}

}  // namespace

Template make_rival_template(const CarSpec& car) {
  CarTemplateOptions options;
  options.ai_driven = true;
  Template wreck = wreck_template(car);
  // The extra step holds its own copies of the spec and the wreck template, which is made once per
  // car template and not once per car.
  options.extra = [car, wreck](GameObject& root) {
    root.tag = kRivalTag;
    add_health_and_looks(root, car, wreck);
    // A bar of its own, so the HUD's bar shows only the player's health.
    ObjectRef bar = root.engine().create_object("HealthBar", root.ref());
    bar->set_local_position({0, kBarHeight, 0});
    auto& rect = bar->add_component<RectTransform>();
    rect.size = {120, 14};
    auto& image = bar->add_component<Image>();
    image.sprite = kBarSprite;
    image.color = {0.9f, 0.2f, 0.15f, 1};
    // HealthPlayer is added by add_health_and_looks, and the pointer is used here without a check,
    // so that call has to stay above this line.
    root.get_component<HealthPlayer>()->PlayerHealthBar = image.ref<Image>();
  };
  return make_car_template(car.name, car.settings, options);
}

// The player's car gets no tag and no health bar in this step; PlayerHealthBar keeps the value
// HealthPlayer gives it.
Template make_player_car_template(const CarSpec& car) {
  CarTemplateOptions options;
  Template wreck = wreck_template(car);
  options.extra = [car, wreck](GameObject& root) { add_health_and_looks(root, car, wreck); };
  return make_car_template(car.name, car.settings, options);
}

}  // namespace rr::gameplay
