// The vehicle package's global side, an engine service: spawning cars, the active player
// vehicle and its control switch, the player's input source and controller kind, the game's
// collision rules, the player's weapon controller, and hazard lanes the AI keeps clear of.
// The controller kind, the input source and the collision handler last for the whole run; the
// rest belongs to the scene and is forgotten when it unloads. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_collision.hpp"
#include "platform/vehicle/controller_kind.hpp"
#include "platform/vehicle/driver_input.hpp"

namespace rr {

class CarController;
class WeaponController;

struct SpawnSwitches {
  bool register_as_player = false;
  bool controllable = true;
  bool engine_running = true;
};

struct HazardLane {
  ObjectRef mover;  // drives along its forward direction (the train)
  float half_width = 3;

  // Where a point lies across the lane: `side` the level unit direction across it, `sideways` how
  // far the point is from the lane's middle line along it (negative on the other side). Nothing
  // without a mover, or while the mover faces straight up or down and the lane has no direction.
  struct Across {
    Vec3 side;
    float sideways = 0;
  };
  std::optional<Across> across(const Vec3& p) const;
};

class VehicleKit : public Service {
 public:
  explicit VehicleKit(Engine& engine);
  ~VehicleKit() override;
  static VehicleKit& of(Engine& engine) { return engine.service<VehicleKit>(); }

  // A car from a car template at a world position and rotation; an empty reference (and a log
  // line) when the template is empty or builds no CarController.
  ObjectRef spawn(const Template& car, const Vec3& position, const Quat& rotation,
                  SpawnSwitches switches = {});
  // Makes a car the active player vehicle.
  void register_player_vehicle(ObjectRef car);
  // Makes the most recent live car spawned from this template the active player vehicle; keeps
  // the current one when there is none.
  void register_player_vehicle(const Template& car);
  Ref<CarController> active_player_vehicle() const { return player_; }
  // The control switch of the active player vehicle (off: inputs ignored, rolls to a stop).
  void set_player_control(bool on);

  ControllerKind controller_kind() const { return kind_; }
  void set_controller_kind(ControllerKind kind) { kind_ = kind; }

  // Where the player's inputs come from; read once per frame. None: the car gets no input.
  void set_input_source(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* input_source() const { return source_.get(); }
  const DriverInput& player_input() const { return input_; }
  // Called on the frame a fire or weapon-switch input is first pressed.
  void set_fire_handler(std::function<void()> fn) { on_fire_ = std::move(fn); }
  void set_switch_handler(std::function<void()> fn) { on_switch_ = std::move(fn); }
  // Called on the frame a rescue input is first pressed.
  void set_rescue_handler(std::function<void()> fn) { on_rescue_ = std::move(fn); }

  // The game's ramming rules, run inside every car's collision handling.
  void set_collision_handler(CarCollisionHandler handler) { collision_ = std::move(handler); }
  const CarCollisionHandler& collision_handler() const { return collision_; }

  // The player's weapon controller (the scene manager's reference).
  void set_player_weapons(Ref<WeaponController> weapons);
  WeaponController* player_weapons() const;

  // Lanes AI drivers keep off while their mover comes toward them.
  void add_hazard_lane(HazardLane lane) { lanes_.push_back(lane); }
  const std::vector<HazardLane>& hazard_lanes() const { return lanes_; }

  // Every live car, in the order they were enabled.
  std::vector<Ref<CarController>> cars() const;
  void add_car(Ref<CarController> car);
  void remove_car(Ref<CarController> car);

  void on_scene_unloaded() override;

 private:
  void read_input(Engine& engine);

  Engine& engine_;
  int system_id_ = 0;
  ControllerKind kind_ = ControllerKind::TouchButtons;
  std::shared_ptr<InputSource> source_;
  DriverInput input_;
  std::function<void()> on_fire_, on_switch_, on_rescue_;
  CarCollisionHandler collision_;
  Ref<CarController> player_;
  Ref<WeaponController> weapons_;
  std::vector<HazardLane> lanes_;
  std::vector<Ref<CarController>> cars_;
};

}  // namespace rr
