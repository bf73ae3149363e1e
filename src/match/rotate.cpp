/*
 * Keeps a running angle and writes it back at each update, so a rotation set by other code is
 * overwritten.
 */
#include "match/rotate.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace rr {

void Rotate::describe(TypeBuilder<Rotate>& t) {
  t.field("angle", &Rotate::angle);
}

void Rotate::start() {
  angle = game_object().euler_angles();
}

void Rotate::update() {
  angle.y += engine().time().delta * kDegreesPerSecond;
  game_object().set_euler_angles(angle);
}

}  // namespace rr
