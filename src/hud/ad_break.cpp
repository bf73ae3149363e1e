#include "hud/ad_break.hpp"

#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

void begin_ad_break(Component& owner, ObjectRef cover, MediationHandler* ads,
                    const char* next_step) {
  // From here the match only runs on so that the break's steps come; nothing in it decides more.
  if (MatchOutcome* outcome = GameManager_687::current_outcome()) outcome->leave();
  owner.engine().set_time_scale(1);
  if (cover) cover->set_active(true);
  if (ads) ads->HideSmallBannerEvent();
  owner.invoke("ShowIAD", kShowAdDelay);
  owner.invoke(next_step, kNextStepDelay);
}

void end_ad_break(ObjectRef cover, MediationHandler* ads) {
  if (cover) cover->set_active(false);
  if (ads) {
    ads->ShowSmallBanner(SdkBannerPosition::Top);
    ads->LoadInterstitial();
  }
}

}  // namespace rr
