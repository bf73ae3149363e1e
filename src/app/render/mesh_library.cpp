/*
 * Turns a parsed look into its model and caches the result, so each distinct key is built once.
 * Both lookups share one map: they search for the key, build on a miss and return a reference to
 * the stored mesh. Entries are never replaced or erased here, so a returned reference stays good
 * as long as the library does.
 */
#include "app/render/mesh_library.hpp"

#include "app/render/prop_models.hpp"
#include "app/render/yard_models.hpp"

namespace rr::app {

// look.variant is not read here: a wagon's or patch's variant has to arrive in param, so a wagon
// of variant 2 needs param 2.0.
MeshData build_model(const MeshLook& look, float param, Detail detail) {
  switch (look.family) {
    case Family::Box:
      return build_unit_box();
    case Family::Sphere:
      return build_unit_sphere();
    case Family::Cylinder:
      return build_unit_cylinder();
    case Family::Ground:
      return build_ground();
    case Family::Wall:
      return build_unit_wall();
    case Family::Ramp:
      return build_unit_ramp();
    case Family::Car:
      return build_car_body(car_shape(look.style), false);
    case Family::Wreck:
      return build_car_body(car_shape(look.style), true);
    case Family::Wheel:
      return build_wheel(0.36f, 0.28f, false, detail);
    case Family::Train:
      return build_train(3);
    case Family::Locomotive:
      return build_locomotive();
    case Family::Wagon:
      return build_wagon(static_cast<int>(param));
    case Family::Rails:
      // Zero, the default param of get, stands for a track 100 long.
      return build_rails(param > 0 ? param : 100.0f, detail);
    case Family::PickupHealth:
      return build_health_pickup();
    case Family::PickupMissile:
      return build_missile_pickup();
    case Family::PickupWeapon:
      return build_weapon_pickup();
    case Family::Checkpoint:
      return build_checkpoint_gate();
    case Family::Missile:
      return build_missile();
    case Family::Container:
      return build_container(detail);
    case Family::Patch:
      return build_patch(static_cast<PatchKind>(param));
    case Family::Mound:
      return build_mound();
    case Family::Gantry:
      return build_gantry(detail);
    case Family::Shed:
      return build_shed(detail);
    case Family::Crate:
      return build_crate();
    case Family::Barrel:
      return build_barrel();
    case Family::Lamp:
      return build_lamp();
    // Effects have no mesh: they leave the switch and return the empty MeshData below.
    case Family::Explosion:
    case Family::FireLight:
    case Family::FireHeavy:
    case Family::Smoke:
      break;
  }
  return {};
}

const ModelMesh& MeshLibrary::get(const MeshLook& look, float param, Detail detail) {
  // param is compared exactly, so two rail lengths that differ slightly are two entries.
  auto key =
      std::make_tuple(static_cast<int>(look.family), static_cast<int>(look.style), param, detail);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return *it->second;
  auto mesh = std::make_unique<ModelMesh>(build_model(look, param, detail));
  return *meshes_.emplace(key, std::move(mesh)).first->second;
}

const ModelMesh& MeshLibrary::wheel(CarStyle style, bool wrecked, Detail detail) {
  // Family values start at 0, so -1 keeps wheels apart from the models get stores. The float slot
  // carries the wrecked flag.
  auto key = std::make_tuple(-1, static_cast<int>(style), wrecked ? 1.0f : 0.0f, detail);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return *it->second;
  CarShape s = car_shape(style);
  auto mesh =
      std::make_unique<ModelMesh>(build_wheel(s.wheel_radius, s.wheel_width, wrecked, detail));
  return *meshes_.emplace(key, std::move(mesh)).first->second;
}

}  // namespace rr::app
