#include "platform/vehicle/car_template.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/vehicle/car_controller.hpp"

namespace rr {

Template make_car_template(std::string name, const CarSettings& settings,
                           CarTemplateOptions options) {
  return Template(std::move(name), [settings, options](GameObject& root) {
    root.add_component<CarController>().settings = settings;
    if (options.extra) options.extra(root);
  });
}

}  // namespace rr
