// The fixed advertising break between a match and the next screen: time scale 1 so the delayed
// steps can run, the cover shown and the banner hidden at once, the interstitial loaded earlier
// shown after 1.5 s, and the screen's next step after 3.0 s; the next step then hides the cover,
// shows the small banner at the top again and requests the next interstitial. Once a break has
// begun the match decides nothing more (no result panel, no count), so the next step always comes.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/component.hpp"

namespace rr {

inline constexpr float kShowAdDelay = 1.5f;
inline constexpr float kNextStepDelay = 3.0f;

// `owner` must have the public operations "ShowIAD" and `next_step`.
void begin_ad_break(Component& owner, ObjectRef cover, MediationHandler* ads,
                    const char* next_step);
void end_ad_break(ObjectRef cover, MediationHandler* ads);

}  // namespace rr
