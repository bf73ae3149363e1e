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
  Patch,   // a flat stretch of another ground: "patch:ice", "patch:puddle", "patch:<any>"
  Mound,   // a heap of sand, snow or mud by the edges
  Gantry,  // a signal gantry over the track
  Shed,    // a goods shed at the arena's edge
};

// The kind of a patch, by the name after "patch:".
enum class PatchKind { Plain, Ice, Puddle };

struct MeshLook {
  Family family = Family::Box;
  CarStyle style = CarStyle::Sedan;  // cars and wrecks
  bool known = true;                 // false: an unknown name drawn as a box
  int variant = 0;  // patches: their PatchKind; wagons and containers: "wagon:N", "container:N"
};

MeshLook parse_mesh_look(std::string_view name);
// Particle effects rather than meshes.
bool is_effect(Family f);
// How a renderable's size applies to a family (see platform/engine/mesh_kinds.hpp).
enum class SizeRule {
  Extents,      // a unit shape scaled by the size
  FitCentred,   // the model's bounds fitted to the size, centred on the origin
  FitOnGround,  // the model's bounds fitted to the size, standing on the origin
  Length,       // size.z is the length; the rest is life-size
  LifeSize,     // life-size at (1, 1, 1), else fitted on the ground like FitOnGround
};
SizeRule size_rule(Family f);

}  // namespace rr::app
