// Low-poly car bodies. A template name picks a body style, so every car template is recognisable
// by its silhouette; the renderable's colour paints it. Wheels are separate so they can turn.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/render/mesh_data.hpp"

namespace rr::app {

enum class CarStyle { Sedan, Sports, Muscle, Pickup, Jeep, Van, Buggy, Police, kCount };

struct CarShape {
  CarStyle style = CarStyle::Sedan;
  float length = 4.2f, width = 1.9f;
  float body_bottom = 0.3f, body_top = 0.95f;  // above the ground
  float cabin_top = 1.45f, cabin_front = 0.5f, cabin_back = -1.1f;
  float wheel_radius = 0.36f, wheel_width = 0.28f;
  float wheelbase = 2.6f, track = 1.65f;
};

// Keyword match on the template name ("sport", "truck", "jeep"...); other names hash to a style.
CarStyle style_for_template(std::string_view template_name);
CarShape car_shape(CarStyle style);

// The body without wheels, origin on the ground under the car's centre, nose toward +z. Paint
// vertices carry alpha 0 (tinted by the renderable's colour); glass, lights and trim are fixed.
MeshData build_car_body(const CarShape& shape, bool wrecked);
// One wheel, centred, axle along x; far off without its spoke and with fewer sides.
MeshData build_wheel(float radius, float width, bool wrecked, Detail detail = Detail::Near);
// Wheel centres in the car's frame: front left, front right, rear left, rear right.
std::array<Vec3, 4> wheel_positions(const CarShape& shape);

}  // namespace rr::app
