/*
 * Tests the common base of the ad managers without a real one: its static statuses, its short
 * forwarding calls and the way a screen looks it up. RecordingMediation stands in for the manager
 * and notes the name of each operation that reaches it, so a test calls through the base type and
 * then reads the names. The statuses belong to the process, not to an object, and have to be reset
 * explicitly.
 */
#include "ads/mediation/mediation_handler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mediation/constantss.hpp"
#include "ads/mediation/mediation_lookup.hpp"
#include "platform/engine/engine.hpp"
#include "support/recording_mediation.hpp"

namespace rr {
namespace {

using testing::RecordingMediation;

TEST(MediationHandler, StatusesAndFlagsStartEmpty) {
  // A few values are changed first, so the checks show that the two resets restore them and do not
  // merely find untouched defaults.
  MediationHandler::iAdStatus = AdLoadingStatus::Loaded;
  MediationHandler::adsStatus = AdType::Ads;
  Constantss::isAdPlaying = true;
  MediationHandler::reset_statuses();
  Constantss::reset();
  for (AdLoadingStatus s :
       {MediationHandler::iAdStatus, MediationHandler::smallBannerStatus,
        MediationHandler::smallAdaptiveBannerStatus, MediationHandler::smallSmartBannerStatus,
        MediationHandler::mediumBannerStatus, MediationHandler::vAdStatus,
        MediationHandler::rAdStatus, MediationHandler::riAdStatus}) {
    EXPECT_EQ(s, AdLoadingStatus::NotLoaded);
  }
  EXPECT_EQ(MediationHandler::adsStatus, AdType::NOAds);
  EXPECT_EQ(Constantss::adsRemoteConfigStatus, "1");
  EXPECT_FALSE(Constantss::isAdPlaying);
  // Not everything resets to off: showing interstitials is allowed by default.
  EXPECT_TRUE(Constantss::showInterstitial);
}

TEST(MediationHandler, ForwardersReachTheirOperationWithThePosition) {
  Engine engine;
  auto obj = engine.create_object("ads");
  obj->add_component<RecordingMediation>();
  engine.flush_creation();
  // The search uses the base type and must still find the derived component, since screens know
  // only MediationHandler.
  MediationHandler* m = engine.find_object_of_type<MediationHandler>();
  ASSERT_NE(m, nullptr);
  m->ShowSbanner(SdkBannerPosition::Top);
  m->ShowMbanner(SdkBannerPosition::Center);
  m->hideSmallBanner();
  m->HideSmallAdaptiveBanner();
  m->hideMediumBanner();
  auto* rec = dynamic_cast<RecordingMediation*>(m);
  ASSERT_NE(rec, nullptr);
  // The number after the colon is the position passed on, 0 for Top and 6 for Center. It shows
  // that a forwarder hands over its argument and does not substitute a default.
  EXPECT_EQ(rec->names(), (std::vector<std::string>{
                              "ShowSmallBanner:0", "ShowMediumBanner:6", "HideSmallBannerEvent",
                              "HideSmallAdaptiveBannerEvent", "HideMediumBannerEvent"}));
}

// How a screen finds the ad object, per state of that object.
struct LookupCase {
  const char* name;
  bool exists;
  bool active;
  bool destroyed_after_lookup;
  bool found;  // the reference leads to the object
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its name
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const LookupCase& c) {
  return o << c.name;
}

class MediationLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(MediationLookup, FindsTheOneAdObjectWhileItLives) {
  const LookupCase& c = GetParam();
  Engine engine;
  // Another object is present in each case, so the lookup has to pick by component and cannot
  // simply take the first object it meets.
  engine.create_object("screen");
  Ref<RecordingMediation> ads;
  if (c.exists) {
    ads = testing::add_recording_mediation(engine);
    ads->object_ref()->set_active(c.active);
  }
  engine.flush_creation();
  Ref<MediationHandler> found = find_mediation_handler(engine);
  // Destroyed after the lookup on purpose: the reference already held must turn false, so a screen
  // can test it before each use instead of reaching a dead object.
  if (c.destroyed_after_lookup) engine.destroy_immediate(ads->object_ref());
  ASSERT_EQ(static_cast<bool>(found), c.found);
  if (!c.found) return;
  found->LoadInterstitial();
  // Exactly one recorded call shows that the reference leads to the same object the test added.
  EXPECT_EQ(ads->names(), std::vector<std::string>{"LoadInterstitial"});
}

// An inactive ad object is still found, so deactivating it does not hide it from screens. In the
// "none" case active has no effect, as it is read only when the object exists.
INSTANTIATE_TEST_SUITE_P(States, MediationLookup,
                         ::testing::Values(LookupCase{"none", false, true, false, false},
                                           LookupCase{"active", true, true, false, true},
                                           LookupCase{"inactive", true, false, false, true},
                                           LookupCase{"destroyed after the lookup", true, true,
                                                      true, false}));

}  // namespace
}  // namespace rr
