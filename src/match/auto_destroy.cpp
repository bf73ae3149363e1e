/*
 * Hands the removal to the engine's delayed destroy on activation, so no timer is kept here.
 */
#include "match/auto_destroy.hpp"

#include "platform/engine/engine.hpp"

namespace rr {

void AutoDestroy::describe(TypeBuilder<AutoDestroy>& t) {
  t.field("destroyTime", &AutoDestroy::destroyTime);
}

void AutoDestroy::on_enable() {
  engine().destroy(object_ref(), kDelaySeconds);
}

}  // namespace rr
