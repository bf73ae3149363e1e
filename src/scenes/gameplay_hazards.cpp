// The arena's hazards and combat pieces, built from data/match/hazards.json at the places of the
// arena layout's marker groups: the health and missile pickups with their spawner, the weapon
// pickup, the train and its schedule, the player's launchers, and the weapon buttons' handler
// bound to the HUD's fire and switch buttons (and to the keyboard's fire and switch inputs).
#include "scenes/gameplay_hazards.hpp"

#include <string>

#include "hud/ui_manager_687.hpp"
#include "match/add_tag.hpp"
#include "match/hazard_config.hpp"
#include "match/player_armament.hpp"
#include "match/power_up_animation.hpp"
#include "match/power_ups_handler.hpp"
#include "match/rotate_axis.hpp"
#include "match/train_controller.hpp"
#include "match/train_initer.hpp"
#include "match/weapon_collector.hpp"
#include "match/weapon_handdler.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/object_tags.hpp"
#include "scenes/gameplay_layout.hpp"
#include "scenes/gameplay_parts.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {

namespace {

constexpr const char* kTrainMesh = "train";

// A pickup is two objects: the root, which is handed to the spawner to place, and a child with the
// tag, look, trigger, sound and animation. A setup tagged "Health" gives a root "HealthPickup"
// with a child "Health". Anything that recognises pickups by tag has to look at the child, as the
// root carries none.
ObjectRef build_pickup(Engine& engine, const PickupSetup& setup) {
  ObjectRef root = engine.create_object(setup.tag + "Pickup");
  ObjectRef visible = engine.create_object(setup.tag, root);
  visible->tag = setup.tag;
  auto& look = visible->add_component<Renderable>();
  look.mesh = setup.mesh;
  look.size = setup.size;
  auto& trigger = visible->add_component<BoxCollider>();
  trigger.is_trigger = true;
  trigger.size = setup.trigger_size;
  // The trigger is raised by half its height, so one 2 high covers 0 to 2 above the pickup's
  // origin and none of it is below.
  trigger.center = {0, setup.trigger_size.y * 0.5f, 0};
  visible->add_component<AudioSource>().clip = setup.clip;
  auto& anim = visible->add_component<PowerUpAnimation>();
  anim.rotationSpeedsInDegreePerSecond = setup.spin;
  anim.rotationType = setup.rotation_type;
  anim.scaleMin = setup.scale_min;
  anim.scaleMax = setup.scale_max;
  anim.scaleCycleDuration = setup.scale_cycle;
  anim.yOffsetAmplitude = setup.bob_amplitude;
  anim.yOffsetCycleDuration = setup.bob_cycle;
  // Shown by the spawner's first placement.
  root->set_active(false);
  return root;
}

void build_pickups(Engine& engine, const HazardConfig& config) {
  ObjectRef spawner = engine.create_object("PowerUps");
  auto& handler = spawner->add_component<PowerUpsHandler>();
  for (const PickupSetup& setup : config.pickups)
    handler.powerUps.push_back(build_pickup(engine, setup));
  // The places come from the arena's marker group, so the arena has to be built first; otherwise
  // the spawner gets an empty list.
  handler.spawnPoints = gameplay::scene_points(engine, gameplay::kPickupSpawnPoints);
}

// Unlike the other pickups, this one starts active, at the first weapon place. Without places it
// stays where it was created and the collector gets an empty list.
void build_weapon_pickup(Engine& engine, const WeaponPickupSetup& setup) {
  std::vector<ObjectRef> places = gameplay::scene_points(engine, gameplay::kWeaponSpawnPoints);
  ObjectRef root = engine.create_object("WeaponPickup");
  if (!places.empty())
    root->set_position_and_rotation(places.front()->position(), places.front()->rotation());
  auto& trigger = root->add_component<BoxCollider>();
  trigger.is_trigger = true;
  trigger.size = setup.trigger_size;
  trigger.center = {0, setup.trigger_size.y * 0.5f, 0};
  auto& sound = root->add_component<AudioSource>();
  sound.clip = setup.clip;
  auto& collector = root->add_component<WeaponCollector>();
  collector.SpawnPointWeapon = places;
  collector.source = sound.ref<AudioSource>();
  // The look is a child so that the spin is applied to it and not to the root that holds the
  // trigger and the collector.
  ObjectRef visible = engine.create_object("WeaponPickupLook", root);
  auto& look = visible->add_component<Renderable>();
  look.mesh = setup.mesh;
  look.size = setup.size;
  visible->add_component<rotate>().axis = setup.spin;
}

// The setup is copied into the template, which may therefore be used after the HazardConfig it
// came from is gone.
Template train_template(const TrainSetup& setup) {
  return Template("Train", [setup](GameObject& root) {
    root.add_component<AddTag>().Tag = kTrainTag;
    root.add_component<Renderable>().mesh = kTrainMesh;
    auto& body = root.add_component<RigidBody>();
    // A kinematic body is moved by code and is not pushed by collisions or forces, so cars cannot
    // knock the train off its course.
    body.is_kinematic = true;
    body.use_gravity = false;
    auto& box = root.add_component<BoxCollider>();
    box.size = setup.collider_size;
    box.center = setup.collider_center;
    auto& source = root.add_component<AudioSource>();
    // The source loops for the running engine sound; a one-off sound set as its clip would repeat
    // too.
    source.loop = true;
    auto& train = root.add_component<TrainController>();
    train.EngineSound = setup.engine_clip;
    train.Horn = setup.horn_clip;
  });
}

// No train is created here. TrainIniter gets the template and the spawn points, and the horn clip
// is defined with its length first, so that it is known before any train refers to it.
void build_train(Engine& engine, const TrainSetup& setup) {
  engine.audio().define_clip(setup.horn_clip, setup.horn_seconds);
  ObjectRef o = engine.create_object("Trains");
  auto& initer = o->add_component<TrainIniter>();
  initer.SpawnPoint = gameplay::scene_points(engine, gameplay::kTrainSpawnPoints);
  initer.Train = train_template(setup);
}

// The weapon buttons: the HUD's fire button and the switch button run the handler; the
// keyboard's fire and switch inputs press those buttons, so a greyed fire button refuses them too.
void bind_weapon_controls(Engine& engine, const HazardConfig& config) {
  UIManager_687* hud = engine.find_object_of_type<UIManager_687>(true);
  // Without a HUD the fire reference is empty, which bind below treats like a missing button.
  ObjectRef fire = hud ? hud->FireButton : ObjectRef{};
  ObjectRef weapon_switch = engine.find_by_name(gameplay::kSwitchButton);

  ObjectRef o = engine.create_object("WeaponHanddler");
  auto& handler = o->add_component<WeaponHanddler>();
  Ref<Component> target = handler.ref<Component>();
  // Connects one button to one operation of the handler and returns a reference to the button.
  // When the object or its Button is missing, it logs a line and returns an empty reference, so
  // the other control still works.
  auto bind = [&](ObjectRef button_object, const char* operation) -> Ref<Button> {
    Button* button = button_object ? button_object->get_component<Button>() : nullptr;
    if (!button) {
      Log::info(std::string("GamePlay_687: no button for WeaponHanddler.") + operation);
      return {};
    }
    // The operation is passed as a name, so the compiler does not check it: renaming Fire or
    // WeaponSwitch in WeaponHanddler means changing the strings below too. The binding is added to
    // the button's list and leaves earlier ones in place.
    button->on_click.push_back(Binding::call(target, operation));
    return button->ref<Button>();
  };
  Ref<Button> fire_button = bind(fire, "Fire");
  Ref<Button> switch_button = bind(weapon_switch, "WeaponSwitch");
  VehicleKit& kit = VehicleKit::of(engine);
  // The handlers capture references, not raw pointers, and test them on each press, since the kit
  // may hold the handlers longer than the buttons exist. An empty reference makes the key do
  // nothing.
  kit.set_fire_handler([fire_button] {
    if (Button* b = fire_button.get()) b->press();
  });
  kit.set_switch_handler([switch_button] {
    if (Button* b = switch_button.get()) b->press();
  });

  ObjectRef armament = engine.create_object("PlayerArmament");
  auto& arms = armament->add_component<PlayerArmament>();
  arms.launchers = config.player_launchers;
  // This is the same fire button object that was bound above; it is empty when there is no HUD.
  arms.fire_button = fire;
}

}  // namespace

// Loads the configuration before creating anything, so a faulty file leaves the scene without
// hazards instead of with half of them. Each fault gets its own log line, and the match goes on;
// exceptions other than DataError are passed on to the caller.
void build_gameplay_hazards(Engine& engine) {
  HazardConfig config;
  try {
    config = load_hazard_config(data_dir() + "/match/hazards.json");
  } catch (const DataError& e) {
    for (const std::string& line : e.lines())
      Log::info(gameplay::kConfigErrorPrefix + line + "; the match has no hazards");
    return;
  }
  build_pickups(engine, config);
  build_weapon_pickup(engine, config.weapon_pickup);
  build_train(engine, config.train);
  bind_weapon_controls(engine, config);
}

}  // namespace rr
