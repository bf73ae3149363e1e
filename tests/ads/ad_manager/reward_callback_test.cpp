// A reward callback that shows another rewarded ad replaces the stored callback while it runs. The
// running callback must stay alive until it returns: its captures are still in use after the call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ads_fixture.hpp"

namespace rr::testing_ads {
namespace {

// Every copy of a callback's capture reports its own end, so a callback can tell whether it was
// freed under its feet without reading anything of itself afterwards.
std::vector<const void*> ended_captures;

struct Capture {
  std::string label;
  explicit Capture(std::string l) : label(std::move(l)) {}
  Capture(const Capture&) = default;
  ~Capture() { ended_captures.push_back(this); }
};

class RewardCallback;

struct RewardCallbackCase {
  const char* name;
  // Loads the format until its ad is ready (with the manager made).
  std::function<void(RewardCallback&)> get_ready;
  std::function<void(AdmobAdsManager&, MediationHandler::RewardUserDelegate)> show;
  // What the user does for the reward to be paid, with the frames that pay it.
  std::function<void(RewardCallback&)> earn;
};

std::ostream& operator<<(std::ostream& o, const RewardCallbackCase& c) {
  return o << c.name;
}

class RewardCallback : public AdsFixture, public ::testing::WithParamInterface<RewardCallbackCase> {
 public:
  void run_frames(int n) { frames(n); }
  ScriptedAdsSdk& script() { return *sdk; }
  AdmobAdsManager& ad_manager() { return m(); }
};

const RewardCallbackCase kRewardCallbackCases[] = {
    {"rewarded video", [](RewardCallback&) {},
     [](AdmobAdsManager& m, MediationHandler::RewardUserDelegate cb) {
       m.ShowRewardedVideo(std::move(cb));
     },
     [](RewardCallback& t) {
       t.script().earn_reward();
       t.run_frames(1);
     }},
    {"rewarded interstitial",
     [](RewardCallback& t) {
       t.ad_manager().LoadRewardedInterstitial();
       t.run_frames(1);
     },
     [](AdmobAdsManager& m, MediationHandler::RewardUserDelegate cb) {
       m.ShowRewardedInterstitialAd(std::move(cb));
     },
     [](RewardCallback& t) {
       t.script().close_presented();
       t.run_frames(2);  // the reward comes one frame after the dismissal
     }},
};

TEST_P(RewardCallback, ACallbackThatShowsAnotherRewardedAdRunsToItsEnd) {
  const RewardCallbackCase& c = GetParam();
  make_manager();
  c.get_ready(*this);
  bool freed_while_running = false;
  std::string paid;
  int nested_paid = 0;
  AdmobAdsManager* manager_ptr = &m();
  c.show(m(),
         [capture = Capture("first"), &c, manager_ptr, &freed_while_running, &paid, &nested_paid] {
           const void* own = &capture;
           bool* freed = &freed_while_running;
           ended_captures.clear();
           // Replaces the stored callback, the one that may be running now.
           c.show(*manager_ptr, [&nested_paid] { ++nested_paid; });
           for (const void* e : ended_captures) *freed = *freed || e == own;
           if (*freed) return;  // its captures are gone; reading them would be the fault itself
           paid += capture.label;
         });
  frames(1);
  c.earn(*this);
  EXPECT_FALSE(freed_while_running);
  EXPECT_EQ(paid, "first");
  EXPECT_EQ(nested_paid, 0);  // the second show had no ad to show
  ASSERT_TRUE(AdmobAdsManager::NotifyReward);
  AdmobAdsManager::NotifyReward();  // the replacement is what is stored now
  EXPECT_EQ(nested_paid, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, RewardCallback, ::testing::ValuesIn(kRewardCallbackCases));

}  // namespace
}  // namespace rr::testing_ads
