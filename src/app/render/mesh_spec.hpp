// What a Renderable's mesh name asks for: a family of model, and for cars the body style.
// Names and their meaning are listed in platform/engine/mesh_kinds.hpp; a few aliases are taken.
#pragma once

#include <string>
#include <string_view>

#include "app/render/car_models.hpp"

namespace rr::app {

enum class Family {
  Box,
  Sphere,
  Cylinder,
  Ground,
  Wall,
  Ramp,
  Car,
  Wreck,
  Wheel,
  Train,
  Locomotive,
  Wagon,
  Rails,
  PickupHealth,
  PickupMissile,
  PickupWeapon,
  Checkpoint,
  Missile,
  Container,
  Crate,
  Barrel,
  Lamp,
  Explosion,
  FireLight,
  FireHeavy,
  Smoke,
};

struct MeshSpec {
  Family family = Family::Box;
  CarStyle style = CarStyle::Sedan;  // cars and wrecks
  bool known = true;                 // false: an unknown name drawn as a box
};

MeshSpec parse_mesh_name(std::string_view name);
// Particle effects rather than meshes.
bool is_effect(Family f);
// Unit shapes scale by the renderable's size as extents; models by size as a factor.
bool is_unit_shape(Family f);

}  // namespace rr::app
