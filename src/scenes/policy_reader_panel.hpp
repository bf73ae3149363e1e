// The panel that shows the privacy policy shipped in data/ (flow/privacy_policy.json), built over
// a screen's other panels; the boot scene's and the main menu's policy buttons open it.
#pragma once

#include "flow/boot/policy_reader.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

// Hidden until opened. Empty when the policy file has a fault (logged; the buttons then open the
// policy's web page, when the data has one).
Ref<PolicyReader> build_policy_reader(Engine& engine, ObjectRef canvas);

}  // namespace rr
