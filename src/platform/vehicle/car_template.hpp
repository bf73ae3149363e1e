// Car templates: a chassis body with its box collider and a CarController tuned by the settings,
// optionally an AiDriver, then the game's own components (`extra`: health, effects, tag).
#pragma once

#include <string>

#include "platform/engine/template.hpp"
#include "platform/vehicle/car_settings.hpp"

namespace rr {

struct CarTemplateOptions {
  bool ai_driven = false;
  int layer = 0;
  Template::Build extra = {};  // runs last, on the car's root object
};

Template make_car_template(std::string name, const CarSettings& settings,
                           CarTemplateOptions options = {});

}  // namespace rr
