/*
 * Turns by axis times the frame time: an axis of {0, 90, 0} gives 90 degrees per second.
 */
#include "match/rotate_axis.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace rr {

void rotate::describe(TypeBuilder<rotate>& t) {
  t.field("axis", &rotate::axis);
}

void rotate::late_update() {
  game_object().rotate_local(axis * engine().time().delta);
}

}  // namespace rr
