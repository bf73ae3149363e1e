/*
 * Runs once per input stage, replacing the visible presses with those queued since the previous
 * run.
 */
#include "platform/engine/keyboard.hpp"

namespace rr {

Keyboard::Keyboard(Engine& engine) : engine_(engine) {
  system_id_ = engine_.add_system(Stage::Input, [this](Engine&) {
    down_ = std::move(queued_);
    // A moved-from set has unspecified contents, so it is emptied explicitly.
    queued_.clear();
  });
}

Keyboard::~Keyboard() {
  // The callback captures `this` and must not outlive it.
  engine_.remove_system(system_id_);
}

}  // namespace rr
