// A raycast-wheel arcade car on a RigidBody: springs, tyre grip that gives way to a slide, engine,
// brakes, speed-sensitive steering, anti-roll and flip recovery. Tuned by its CarSettings.
//
// The car is driven through set_input: the active player vehicle takes the VehicleKit's input
// source when one is set, a car with an enabled AiDriver takes its driver's. With `controllable`
// off its inputs are ignored and it rolls to a stop; with the engine off it does not push.
//
// Each wheel drives by the GroundSurface of the collider under it (plain ground when it has none).
//
// Each collision entry of the car is handed, as CarCollision facts, to the VehicleKit's collision
// handler (the game's ramming rules).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/template.hpp"
#include "platform/vehicle/car_settings.hpp"
#include "platform/vehicle/driver_input.hpp"
#include "platform/vehicle/ground_surface.hpp"

namespace rr {

class AiDriver;
class PhysicsWorld;
class RigidBody;
class VehicleKit;

class CarController : public ComponentOf<CarController> {
 public:
  static constexpr const char* kTypeName = "CarController";
  static void describe(TypeBuilder<CarController>& t);

  CarSettings settings;
  bool controllable = true;
  bool engine_running = true;

  void set_input(const DriverInput& input) { input_ = input; }
  const DriverInput& input() const { return input_; }

  // Magnitude of the body's velocity, scene units per second.
  float speed() const;
  // Velocity along the car's heading (negative when reversing).
  float forward_speed() const;
  // The speed just before the latest physics step (what a collision of that step met).
  float speed_before_step() const { return velocity_before_step_.length(); }
  Vec3 velocity_before_step() const { return velocity_before_step_; }
  int wheels_on_ground() const;
  bool upside_down() const;
  // The current steering angle of the front wheels, degrees.
  float steer_angle() const { return steer_angle_; }
  RigidBody* body() const;
  // What wheel i (front left, front right, rear left, rear right) touched at the latest step.
  struct WheelContact {
    bool grounded = false;
    Vec3 point;           // where it touches the ground
    float slip = 0;       // metres per second it slides over the ground (0: it rolls)
    std::string surface;  // the ground's GroundSurface name; empty for plain ground
  };
  const WheelContact& wheel_contact(int i) const;
  // The template this car was spawned from (empty when built by hand).
  const Template& source() const { return source_; }
  void set_source(Template t) { source_ = std::move(t); }

  // Scene bindings.
  void SetControllable(bool on) { controllable = on; }
  void SetEngineRunning(bool on) { engine_running = on; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_collision_enter(const Collision& collision) override;

  // One fixed step of the car's forces (called by the physics world's step hook).
  void fixed_step(float dt);

 private:
  Vec3 mount(int i) const;  // local mounting point of wheel i
  void sense_wheels();
  friend class AiDriver;
  void apply_suspension(RigidBody& body);
  void apply_tyres(RigidBody& body, const DriverInput& in, float dt);
  void recover_flip(RigidBody& body, float dt);
  struct Wheel {
    bool grounded = false;
    float compression = 0;  // 0..1 of the travel
    float load = 0;         // spring force
    Vec3 contact;
    Vec3 normal;
    Vec3 center;  // world position of the wheel's centre
    SurfaceGrip surface;
  };
  DriverInput input_;
  std::array<Wheel, 4> wheels_{};  // front left, front right, rear left, rear right
  std::array<WheelContact, 4> contacts_{};
  float steer_angle_ = 0;
  Vec3 velocity_before_step_;
  float upside_down_seconds_ = 0;
  int hook_ = 0;
  Template source_;
  // Engine services (they outlive every object); set while enabled.
  PhysicsWorld* world_ = nullptr;
  VehicleKit* kit_ = nullptr;
  Ref<AiDriver> driver_;
};

}  // namespace rr
