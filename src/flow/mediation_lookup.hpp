// How a screen finds the one ad object: by type, once, when the screen is created. The reference
// is generational, so a screen that outlives the ad object sees it as absent and skips its calls.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/engine.hpp"

namespace rr::flow {

inline Ref<MediationHandler> find_mediation(Engine& engine) {
  MediationHandler* found = engine.find_object_of_type<MediationHandler>();
  return found ? found->ref<MediationHandler>() : Ref<MediationHandler>{};
}

}  // namespace rr::flow
