// The facts of one collision entry of a car, handed to the game's ramming rules inside the car's
// collision handling. Speeds are magnitudes of rigid-body velocities in scene units per second,
// taken just before the step in which the bodies met (after it they have already bounced).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/handles.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace rr {

class CarController;

struct CarCollision {
  Ref<CarController> car;  // the car whose collision this is
  ObjectRef car_object;
  ObjectRef other;
  std::string other_tag;
  int other_layer = 0;
  int contact_count = 0;
  float relative_speed = 0;  // magnitude of the relative velocity at the contact
  float own_speed = 0;
  float other_speed = 0;  // 0 for static scenery
  bool other_is_car = false;
  bool ai_driven = false;  // this car is driven by an AiDriver
  // This car's settings for the rules.
  float min_collision_force = 0;
  bool damage_enabled = false;
  uint32_t damage_layers = 0;

  bool other_layer_in_damage_filter() const {
    return (damage_layers & layer_bit(other_layer)) != 0;
  }
};

// The game's rules; runs once per collision entry of every car, on the main thread.
using CarCollisionHandler = std::function<void(const CarCollision&)>;

}  // namespace rr
