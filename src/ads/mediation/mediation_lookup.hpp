// How a screen finds the one ad object: by type, once, when the screen starts; the screen then
// tests the reference before every call and skips the call when there is none. The object is
// found whether or not it is active, since nothing of the ad manager runs in the frame update:
// hiding its object does not take ads away from a screen. The reference is generational, so a
// screen that outlives the ad object sees it as absent.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

inline Ref<MediationHandler> find_mediation_handler(const Engine& engine) {
  MediationHandler* found = engine.find_object_of_type<MediationHandler>(true);
  return found ? found->ref<MediationHandler>() : Ref<MediationHandler>{};
}

}  // namespace rr
