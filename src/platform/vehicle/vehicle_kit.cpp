#include "platform/vehicle/vehicle_kit.hpp"

#include "platform/vehicle/car_controller.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr {

VehicleKit::VehicleKit(Engine& engine) : engine_(engine) {}
VehicleKit::~VehicleKit() = default;
ObjectRef VehicleKit::spawn(const Template& car, const Vec3& position, const Quat& rotation,
                            SpawnSwitches) {
  return engine_.instantiate(car, position, rotation);
}
void VehicleKit::register_player_vehicle(ObjectRef) {}
void VehicleKit::register_player_vehicle(const Template&) {}
void VehicleKit::set_player_control(bool) {}
void VehicleKit::set_player_weapons(Ref<WeaponController> weapons) {
  weapons_ = weapons;
}
WeaponController* VehicleKit::player_weapons() const {
  return weapons_.get();
}
std::vector<Ref<CarController>> VehicleKit::cars() const {
  return cars_;
}
void VehicleKit::add_car(Ref<CarController> car) {
  cars_.push_back(car);
}
void VehicleKit::remove_car(Ref<CarController>) {}
void VehicleKit::on_scene_unloaded() {}
void VehicleKit::read_input(Engine&) {}

}  // namespace rr
