#include "flow/settings/control_scheme.hpp"

#include "platform/engine/engine.hpp"

namespace rr {
namespace {

// Holds the kind for the run until the vehicle package takes it over.
class ControlSchemeSetting : public Service {
 public:
  explicit ControlSchemeSetting(Engine&) {}
  std::optional<ControlScheme> scheme;
};

}  // namespace

std::optional<ControlScheme> control_scheme_of(int32_t controls) {
  if (controls < 0 || controls > 3) return std::nullopt;
  return static_cast<ControlScheme>(controls);
}

void apply_control_scheme(Engine& engine, ControlScheme scheme) {
  engine.service<ControlSchemeSetting>().scheme = scheme;
}

std::optional<ControlScheme> applied_control_scheme(Engine& engine) {
  auto* setting = engine.find_service<ControlSchemeSetting>();
  return setting ? setting->scheme : std::nullopt;
}

}  // namespace rr
