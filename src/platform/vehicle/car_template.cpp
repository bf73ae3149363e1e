/*
 * Wraps settings and options in a Template whose build function assembles the body, box collider,
 * controller and optional AI driver on one root object.
 */
#include "platform/vehicle/car_template.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/ai_driver.hpp"
#include "platform/vehicle/car_controller.hpp"

namespace rr {

Template make_car_template(std::string name, const CarSettings& settings,
                           CarTemplateOptions options) {
  // Captures copies, since the build function can run after this call has returned and the
  // caller's settings are gone.
  return Template(std::move(name), [settings, options](GameObject& root) {
    root.layer = options.layer;
    auto& body = root.add_component<RigidBody>();
    body.mass = settings.mass;
    body.center_of_mass = {0, settings.center_of_mass_height, 0};
    body.linear_damping = 0.02f;
    body.angular_damping = 0.35f;
    auto& box = root.add_component<BoxCollider>();
    box.size = settings.chassis_size;
    // Slick panels: cars scrape along walls and each other instead of sticking.
    box.friction = 0.25f;
    box.restitution = 0.15f;
    root.add_component<CarController>().settings = settings;
    if (options.ai_driven) root.add_component<AiDriver>();
    // Coming last, it can find and adjust the components added above.
    if (options.extra) options.extra(root);
  });
}

}  // namespace rr
