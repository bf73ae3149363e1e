// Low-poly models of the arena: the train, rails, pickups, the checkpoint gate, missiles and
// railyard props. Each is life-size with its origin on the ground (missiles: at their centre).
#pragma once

#include "app/render/mesh_data.hpp"

namespace rr::app {

MeshData build_locomotive();
MeshData build_wagon(int variant);
// A locomotive and `wagons` wagons coupled behind it (toward -z).
MeshData build_train(int wagons);
// Two rails on sleepers along z, `length` metres, centred on the origin; far off the sleepers
// become one band.
MeshData build_rails(float length, Detail detail = Detail::Near);
MeshData build_health_pickup();
MeshData build_missile_pickup();
MeshData build_weapon_pickup();
// Two posts and a lintel, open along z; its paint glows.
MeshData build_checkpoint_gate();
MeshData build_missile();
// Far off, without its ribs.
MeshData build_container(Detail detail = Detail::Near);
MeshData build_crate();
MeshData build_barrel();
MeshData build_lamp();
// Unit shapes: 1 m in every direction, centred on the origin (the ramp stands on it).
MeshData build_unit_box();
MeshData build_unit_ramp();
MeshData build_unit_wall();
MeshData build_unit_sphere();
MeshData build_unit_cylinder();
MeshData build_ground();

}  // namespace rr::app
