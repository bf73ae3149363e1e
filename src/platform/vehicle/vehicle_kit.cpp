/*
 * Holds the scene's cars, lanes and player references, and polls the player's input through a
 * system hooked into the engine's input stage. Each poll stores the new state for others to read
 * and turns fresh presses into handler calls. Cars join and leave the list through add_car() and
 * remove_car(), while spawn() records the template on each car so that the player's car can later
 * be picked by template.
 */
#include "platform/vehicle/vehicle_kit.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr {

std::optional<HazardLane::Across> HazardLane::across(const Vec3& p) const {
  const GameObject* m = mover.get();
  if (!m) return std::nullopt;
  Vec3 d = m->forward();
  d.y = 0;
  // Normalizing a near-zero vector would give no usable direction, so a level part shorter than
  // 0.001 counts as none.
  if (d.length_squared() < 1e-6f) return std::nullopt;
  // For a mover heading along +z the side is +x, so a point 2 units to its +x gives a sideways of
  // 2, however far ahead or behind it lies.
  Vec3 side = cross(Vec3::up(), d.normalized());
  return Across{side, dot(p - m->position(), side)};
}

VehicleKit::VehicleKit(Engine& engine) : engine_(engine) {
  system_id_ = engine_.add_system(Stage::Input, [this](Engine& e) { read_input(e); });
}

VehicleKit::~VehicleKit() {
  // The system's callback captures `this`, so it must not outlive the kit.
  engine_.remove_system(system_id_);
}

ObjectRef VehicleKit::spawn(const Template& car, const Vec3& position, const Quat& rotation,
                            SpawnSwitches switches) {
  if (!car) {
    Log::info("VehicleKit: spawn of an empty car template");
    return {};
  }
  ObjectRef obj = engine_.instantiate(car, position, rotation);
  CarController* c = obj ? obj->get_component<CarController>() : nullptr;
  if (!c) {
    Log::info("VehicleKit: template \"" + car.name() + "\" builds no CarController");
    // The object already exists in the scene by now, so a failed spawn has to take it out again.
    engine_.destroy_immediate(obj);
    return {};
  }
  c->set_source(car);
  c->controllable = switches.controllable;
  c->engine_running = switches.engine_running;
  if (switches.register_as_player) player_ = c->ref<CarController>();
  return obj;
}

void VehicleKit::register_player_vehicle(ObjectRef car) {
  CarController* c = car ? car->get_component<CarController>() : nullptr;
  if (!c) {
    Log::info("VehicleKit: register_player_vehicle on an object without a CarController");
    return;
  }
  player_ = c->ref<CarController>();
}

void VehicleKit::register_player_vehicle(const Template& car) {
  if (!car) return;
  // Walks from the newest entry back; references whose car is gone are skipped.
  for (auto it = cars_.rbegin(); it != cars_.rend(); ++it) {
    CarController* c = it->get();
    if (c && c->source() == car) {
      player_ = *it;
      return;
    }
  }
}

void VehicleKit::set_player_control(bool on) {
  if (CarController* c = player_.get()) c->controllable = on;
}

void VehicleKit::set_player_weapons(Ref<WeaponController> weapons) {
  weapons_ = weapons;
}

WeaponController* VehicleKit::player_weapons() const {
  return weapons_.get();
}

std::vector<Ref<CarController>> VehicleKit::cars() const {
  std::vector<Ref<CarController>> live;
  for (auto& c : cars_)
    if (c) live.push_back(c);
  return live;
}

void VehicleKit::add_car(Ref<CarController> car) {
  if (std::find(cars_.begin(), cars_.end(), car) == cars_.end()) cars_.push_back(car);
}

void VehicleKit::remove_car(Ref<CarController> car) {
  // Also sweeps out entries whose car no longer exists.
  std::erase_if(cars_, [&](const Ref<CarController>& c) { return c == car || !c; });
}

void VehicleKit::on_scene_unloaded() {
  player_.reset();
  weapons_.reset();
  lanes_.clear();
  cars_.clear();
  input_ = {};
}

void VehicleKit::read_input(Engine&) {
  if (!source_) return;
  DriverInput before = input_;
  // Stored before the handlers run, so a handler that asks for player_input() sees this frame's
  // state.
  input_ = source_->read();
  // Presses act once, on the frame they begin.
  if (input_.fire && !before.fire && on_fire_) on_fire_();
  if (input_.switch_weapon && !before.switch_weapon && on_switch_) on_switch_();
  if (input_.rescue && !before.rescue && on_rescue_) on_rescue_();
}

}  // namespace rr
