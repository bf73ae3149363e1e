// The screens' way to the ad mediation object: found by type when a screen is created, tested
// before every call; with none every ad step is skipped.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

inline Ref<MediationHandler> find_mediation_handler(Engine& engine) {
  auto* handler = engine.find_object_of_type<MediationHandler>(true);
  return handler ? handler->ref<MediationHandler>() : Ref<MediationHandler>();
}

}  // namespace rr
