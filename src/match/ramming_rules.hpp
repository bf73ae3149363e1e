// The damage a collision between cars does, run inside the vehicle package's collision handling
// (install with VehicleKit::set_collision_handler). Ramming: a car that hits an AI car ("Rival")
// hard enough gives it its own speed as damage; an AI car that hits the player's car faster than
// 4 units per second gives it its own speed as damage.
#pragma once

#include "platform/vehicle/car_collision.hpp"

namespace rr {

inline constexpr float kAiRamSpeed = 4.0f;

void apply_ramming_rules(const CarCollision& collision);

}  // namespace rr
