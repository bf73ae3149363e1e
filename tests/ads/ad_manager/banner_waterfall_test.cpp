// The four banner kinds through the same steps, each with its own lines, events and differences.
#include <gmock/gmock.h>

#include <functional>

#include "ads/ad_manager/format_filters.hpp"
#include "ads/ads_fixture.hpp"

namespace rr::testing_ads {
namespace {

using ::testing::ElementsAre;
using E = AdmobGAEvents;
using F = LocalAdFormat;
using P = SdkBannerPosition;
using M = AdmobAdsManager;

// One row per banner kind. The function fields hide which manager methods a kind uses, so one test
// body can run for the four kinds. In the text and event lists, and in slot's argument, index 0 is
// the high tier, 1 the medium and 2 the low.
struct BannerCase {
  const char* tag;
  F sdk_format;
  const char* unit;  // unit prefix: "banner" or "mbanner"
  std::function<void(M&)> load;
  std::function<void(M&, P)> show;
  std::function<void(M&)> hide;
  std::function<bool(M&)> ready;
  // Points at a static of MediationHandler, so a test reads the live status and not a copy taken
  // when the table was built.
  AdLoadingStatus* status;
  std::function<std::shared_ptr<SdkBanner>&(M&, int)> slot;
  P anchor;
  SdkBannerKind size_kind;
  // Texts after "XJ >> Admob:TAG:", tiers H, M, L.
  std::vector<std::string> request, loaded, will_display;
  std::vector<E> request_events, loaded_events, show_events, no_inventory_events;
  AdLoadingStatus after_failure;
  // True for the small banner alone: its show writes a Hide line for each view that exists before
  // the ShowCall line.
  bool show_hides_first;
  const char* not_loaded;  // the low tier's line when its slot is empty; "" for none
  bool hides_every_view;
};

// GoogleTest prints a failing parameter with this; without it the output would be a dump of the
// row's bytes.
std::ostream& operator<<(std::ostream& o, const BannerCase& c) {
  return o << c.tag;
}

// These shared lists must stay above kBannerCases: objects in one source file are initialised from
// top to bottom, and the table copies the lists while it is being built.
const std::vector<std::string> kStdRequest = {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm",
                                              "LoadRequest_L_Ecpm"};
const std::vector<std::string> kStdLoaded = {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"};
const std::vector<std::string> kTieredWill = {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm",
                                              "WillDisplay_L_Ecpm"};

// The rows are filled by position, so a field added to BannerCase needs a value at the same place
// in each row. Texts are compared whole, down to the closing bracket in the smart banner's Loaded
// lines.
const BannerCase kBannerCases[] = {
    {"smallBanner",
     F::StandardBanner,
     "banner",
     [](M& m) { m.LoadSmallBanner(); },
     [](M& m, P p) { m.ShowSmallBanner(p); },
     [](M& m) { m.HideSmallBannerEvent(); },
     [](M& m) { return m.IsSmallBannerReady(); },
     &MediationHandler::smallBannerStatus,
     [](M& m, int t) -> std::shared_ptr<SdkBanner>& {
       // A tier other than 0 or 1 gives the low slot. The written return type matters: without it
       // the lambda would return a copy of the pointer, not the manager's member.
       return t == 0 ? m.SmallBanner_High_ECPM
                     : (t == 1 ? m.SmallBanner_Medium_ECPM : m.SmallBanner_Low_ECPM);
     },
     P::TopLeft,
     SdkBannerKind::Standard,
     kStdRequest,
     kStdLoaded,
     {"WillDisplay", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
     {E::LoadSmallBanner_H_Ecpm, E::LoadSmallBanner_M_Ecpm, E::LoadSmallBanner_L_Ecpm},
     {E::SmallBannerLoaded_H_Ecpm, E::SmallBannerLoaded_M_Ecpm, E::SmallBannerLoaded_L_Ecpm},
     {E::ShowSmallBanner_H_Ecpm, E::ShowSmallBanner_M_Ecpm, E::ShowSmallBanner_L_Ecpm},
     {E::SmallBannerNoInventory_H_Ecpm, E::SmallBannerNoInventory_M_Ecpm,
      E::SmallBannerNoInventory_L_Ecpm},
     AdLoadingStatus::NoInventory,
     true,
     "",
     true},
    {"smallAdaptiveBanner",
     F::AdaptiveBanner,
     "banner",
     [](M& m) { m.LoadSmallAdaptiveBanner(); },
     [](M& m, P p) { m.ShowSmallAdaptiveBanner(p); },
     [](M& m) { m.HideSmallAdaptiveBannerEvent(); },
     [](M& m) { return m.IsSmallAdaptiveBannerReady(); },
     &MediationHandler::smallAdaptiveBannerStatus,
     [](M& m, int t) -> std::shared_ptr<SdkBanner>& {
       return t == 0 ? m.SmallAdaptiveBannerhighEcpm
                     : (t == 1 ? m.SmallAdaptiveBannerMediumEcpm : m.SmallAdaptiveBannerLowEcpm);
     },
     P::Top,
     SdkBannerKind::Adaptive,
     kStdRequest,
     kStdLoaded,
     kTieredWill,
     {E::LoadSmallAdaptiveBanner_H_Ecpm, E::LoadSmallAdaptiveBanner_M_Ecpm,
      E::LoadSmallAdaptiveBanner_L_Ecpm},
     {E::SmallAdaptiveBannerLoaded_H_Ecpm, E::SmallAdaptiveBannerLoaded_M_Ecpm,
      E::SmallAdaptiveBannerLoaded_L_Ecpm},
     {E::ShowSmallAdaptiveBanner_H_Ecpm, E::ShowSmallAdaptiveBanner_M_Ecpm,
      E::ShowSmallAdaptiveBanner_L_Ecpm},
     {E::SmallAdaptiveBannerNoInventory_H_Ecpm, E::SmallAdaptiveBannerNoInventory_M_Ecpm,
      E::SmallAdaptiveBannerNoInventory_L_Ecpm},
     AdLoadingStatus::NoInventory,
     false,
     "AdNotLoaded_L_Ecpm",
     true},
    {"smallSmartBanner",
     F::SmartBanner,
     "banner",
     [](M& m) { m.LoadSmallSmartBanner(); },
     [](M& m, P p) { m.ShowSmallSmartBanner(p); },
     [](M& m) { m.HideSmallSmartBannerEvent(); },
     [](M& m) { return m.IsSmallSmartBannerReady(); },
     &MediationHandler::smallSmartBannerStatus,
     [](M& m, int t) -> std::shared_ptr<SdkBanner>& {
       return t == 0 ? m.SmallSmartBannerHighEcpm
                     : (t == 1 ? m.SmallSmartBannermediumEcpm : m.SmallSmartBannerLowEcpm);
     },
     P::Top,
     SdkBannerKind::Smart,
     {"LoadRequest", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
     {"Loaded", "Loaded_M_Ecpm)", "Loaded_L_Ecpm)"},
     kTieredWill,
     {E::LoadSmallSmartBanner_H_Ecpm, E::LoadSmallSmartBanner_M_Ecpm,
      E::LoadSmallSmartBanner_L_Ecpm},
     {E::SmallSmartBannerLoaded_H_Ecpm, E::SmallSmartBannerLoaded_M_Ecpm,
      E::SmallSmartBannerLoaded_L_Ecpm},
     {E::ShowSmallSmartBanner_H_Ecpm, E::ShowSmallSmartBanner_M_Ecpm,
      E::ShowSmallSmartBanner_L_Ecpm},
     {E::SmallSmartBannerNoInventory_H_Ecpm, E::SmallSmartBannerNoInventory_M_Ecpm,
      E::SmallSmartBannerNoInventory_L_Ecpm},
     AdLoadingStatus::NoInventory,
     false,
     "AdNotLoaded",
     false},
    {"mediumBanner",
     F::MediumRectangleBanner,
     "mbanner",
     [](M& m) { m.LoadMediumBanner(); },
     [](M& m, P p) { m.ShowMediumBanner(p); },
     [](M& m) { m.HideMediumBannerEvent(); },
     [](M& m) { return m.IsMediumBannerReady(); },
     &MediationHandler::mediumBannerStatus,
     [](M& m, int t) -> std::shared_ptr<SdkBanner>& {
       return t == 0 ? m.MediumBannerHighEcpm
                     : (t == 1 ? m.MediumBannerMediumEcpm : m.MediumBannerLowEcpm);
     },
     P::BottomLeft,
     SdkBannerKind::MediumRectangle,
     kStdRequest,
     kStdLoaded,
     kTieredWill,
     {E::LoadMediumBanner_H_Ecpm, E::LoadMediumBanner_M_Ecpm, E::LoadMediumBanner_L_Ecpm},
     {E::MediumBannerLoaded_H_Ecpm, E::MediumBannerLoaded_M_Ecpm, E::MediumBannerLoaded_L_Ecpm},
     {E::ShowMediumBanner_H_Ecpm, E::ShowMediumBanner_M_Ecpm, E::ShowMediumBanner_L_Ecpm},
     {E::MediumBannerNoInventory_H_Ecpm, E::MediumBannerNoInventory_M_Ecpm,
      E::MediumBannerNoInventory_L_Ecpm},
     AdLoadingStatus::NotLoaded,
     false,
     "AdNotLoaded",
     true},
};

// Runs each test once per row. After SetUp a test acts on the manager through the row's functions,
// lets frames pass so that the SDK's answers arrive, and compares own() and own_events(), which
// see what has happened since the last mark().
class Banner : public AdsFixture, public ::testing::WithParamInterface<BannerCase> {
 protected:
  // Banners may be requested once the network adapter is ready; no start-up loads run.
  void SetUp() override {
    make_manager(false);
    // Without this step a show stops after hiding, as the first BannerStartUp test below expects.
    m().MediationAdapterConsent("MobileAds");
    mark();
  }
  std::string line(const std::string& text) const {
    return std::string("XJ >> Admob:") + GetParam().tag + ":" + text;
  }
  std::vector<std::string> own() const {
    return only({std::string(":") + GetParam().tag + ":"}, lines());
  }
  std::vector<E> own_events() const {
    // The banner events are the kind's when their name holds the kind's name.
    std::string kind = GetParam().tag;
    // Tags start in lower case but event names carry the kind in upper case: smallBanner is
    // searched as SmallBanner.
    kind[0] = static_cast<char>(std::toupper(kind[0]));
    std::vector<E> out;
    for (E e : only(Fmt::Banner, events())) {
      const std::string n = admob_ga_event_name(e);
      const size_t at = n.find(kind);
      if (at == std::string::npos) continue;
      // "SmallBanner" must not pick the adaptive or smart kinds' names.
      const std::string rest = n.substr(at + kind.size());
      // Looks at what follows the kind's name. "_H_Ecpm" does not start with a letter and is kept;
      // "Loaded_H_Ecpm" does, but is a known suffix and is kept too. Another word drops the event,
      // so a new suffix that starts with a letter has to be added here. The cast is there because
      // isalpha is undefined for negative char values.
      if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0])) &&
          rest.rfind("Loaded", 0) != 0 && rest.rfind("NoInventory", 0) != 0 &&
          rest.rfind("Displayed", 0) != 0 && rest.rfind("Closed", 0) != 0 &&
          rest.rfind("Clicked", 0) != 0)
        continue;
      out.push_back(e);
    }
    return out;
  }
  std::string unit(char tier) const { return std::string(GetParam().unit) + "." + tier; }
};

// The request line is written during load itself, while the Loaded line needs a frame, because the
// SDK's answer reaches the manager then.
TEST_P(Banner, HighLoadsIntoAHiddenViewAtTheKindsAnchor) {
  const BannerCase& c = GetParam();
  c.load(m());
  EXPECT_THAT(own(), ElementsAre(line(c.request[0])));
  std::shared_ptr<SdkBanner>& view = c.slot(m(), 0);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->ad_unit_id(), unit('H'));
  EXPECT_EQ(view->size().kind, c.size_kind);
  ASSERT_EQ(sdk->banner_views().size(), 1u);
  EXPECT_FALSE(sdk->banner_views()[0].visible);
  EXPECT_EQ(sdk->banner_views()[0].position, c.anchor);
  frames(1);
  EXPECT_THAT(own(), ElementsAre(line(c.request[0]), line(c.loaded[0])));
  EXPECT_THAT(own_events(), ElementsAre(c.request_events[0], c.loaded_events[0]));
  EXPECT_TRUE(c.ready(m()));
  EXPECT_EQ(*c.status, AdLoadingStatus::Loaded);
  // Loaded once, the kind is never requested again by its load.
  c.load(m());
  EXPECT_EQ(requests_for(c.sdk_format, unit('H')), 1u);
}

// Top differs from the load anchor for the small banner (TopLeft) and the medium one (BottomLeft),
// so those rows prove that show moves the view; the adaptive and smart kinds already load at Top.
TEST_P(Banner, ShowMakesTheCurrentViewVisibleAtTheGivenAnchor) {
  const BannerCase& c = GetParam();
  c.load(m());
  frames(1);
  mark();
  c.show(m(), P::Top);
  std::vector<std::string> expected;
  // The view has been hidden since its load, yet the small banner's show still writes the Hide
  // line, and the event check below expects no event for it.
  if (c.show_hides_first) expected.push_back(line("Hide"));
  expected.push_back(line("ShowCall_H_Ecpm"));
  expected.push_back(line(c.will_display[0]));
  EXPECT_EQ(own(), expected);
  EXPECT_THAT(own_events(), ElementsAre(c.show_events[0]));
  ASSERT_EQ(sdk->banner_views().size(), 1u);
  EXPECT_TRUE(sdk->banner_views()[0].visible);
  EXPECT_EQ(sdk->banner_views()[0].position, P::Top);
}

TEST_P(Banner, AFailedHighTierRequestsMediumInTheSameStep) {
  const BannerCase& c = GetParam();
  fail(c.sdk_format, unit('H'), "none");
  c.load(m());
  // The first frame brings the high tier's failure and sends the medium request, and the second
  // brings the medium answer.
  frames(2);
  EXPECT_THAT(own(), ElementsAre(line(c.request[0]), line("NoInventory_H_Ecpm :: none"),
                                 line(c.request[1]), line(c.loaded[1])));
  EXPECT_THAT(own_events(), ElementsAre(c.request_events[0], c.no_inventory_events[0],
                                        c.request_events[1], c.loaded_events[1]));
  mark();
  c.show(m(), P::Top);
  EXPECT_EQ(own().back(), line(c.will_display[1]));
  EXPECT_EQ(c.slot(m(), 1)->ad_unit_id(), unit('M'));
}

TEST_P(Banner, AllTiersFailingLeavesTheLowViewToShow) {
  const BannerCase& c = GetParam();
  sdk->set_default_answer({false, "none"});
  c.load(m());
  // The tiers answer one frame apart, so three frames settle them. The fourth would add a further
  // NoInventory line to the check below if the manager tried again after the low tier.
  frames(4);
  EXPECT_FALSE(c.ready(m()));
  EXPECT_EQ(*c.status, c.after_failure);
  EXPECT_THAT(only(std::vector<std::string>{"NoInventory"}, own()),
              ElementsAre(line("NoInventory_H_Ecpm :: none"), line("NoInventory_M_Ecpm :: none"),
                          line("NoInventory_L_Ecpm :: none")));
  const size_t requests = sdk->requests().size();
  mark();
  c.show(m(), P::Top);
  // A failed low view still fills its slot, so show goes ahead with it rather than loading; the
  // unchanged request count after another frame confirms this.
  EXPECT_EQ(own().back(), line(c.will_display[2]));
  frames(1);
  EXPECT_EQ(sdk->requests().size(), requests);
}

// Reaches the state the previous test cannot: the kind stands at the low tier, but no low view was
// ever made. Show then has to send the low request itself.
TEST_P(Banner, AnEmptyLowSlotLoadsFromTheShow) {
  const BannerCase& c = GetParam();
  fail(c.sdk_format, unit('H'));
  c.load(m());
  frames(2);
  // A late failure of the medium view moves the kind to L without a request.
  c.slot(m(), 1)->FailedToLoad.raise(SdkLoadFailure{3, "late"});
  frames(1);
  ASSERT_FALSE(c.slot(m(), 2));
  mark();
  c.show(m(), P::Top);
  std::vector<std::string> expected;
  if (c.show_hides_first) expected = {line("Hide"), line("Hide")};  // the H and M views
  expected.push_back(line("ShowCall_L_Ecpm"));
  // Tests the first character, so the empty text of the small banner adds no line.
  if (*c.not_loaded) expected.push_back(line(c.not_loaded));
  expected.push_back(line(c.request[2]));
  EXPECT_EQ(own(), expected);
  EXPECT_TRUE(c.slot(m(), 2));
}

TEST_P(Banner, HideCoversEveryViewOrOnlyTheCurrentOne) {
  const BannerCase& c = GetParam();
  // The failure leaves two views, high and medium. With one view, hiding all and hiding the
  // current one would look the same.
  fail(c.sdk_format, unit('H'));
  c.load(m());
  frames(2);
  mark();
  c.hide(m());
  EXPECT_EQ(own().size(), c.hides_every_view ? 2u : 1u);
  for (const auto& l : own()) EXPECT_EQ(l, line("Hide"));
}

TEST_P(Banner, NothingIsRequestedWithoutAdsOrNetwork) {
  const BannerCase& c = GetParam();
  MediationHandler::adsStatus = AdType::NOAds;
  c.load(m());
  // Ads are switched back on so that only the missing network can stop the second load.
  MediationHandler::adsStatus = AdType::Ads;
  engine.device().override_network(NetworkReachability::None);
  c.load(m());
  EXPECT_TRUE(own().empty());
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(sdk->banner_views().empty());
}

TEST_P(Banner, EventsOfATierTheKindHasLeftAreIgnored) {
  const BannerCase& c = GetParam();
  fail(c.sdk_format, unit('H'));
  c.load(m());
  frames(2);
  mark();
  c.slot(m(), 0)->Loaded.raise();
  c.slot(m(), 0)->FailedToLoad.raise(SdkLoadFailure{3, "again"});
  // Manager lines for SDK events appear with the next frame, so without this one the check would
  // pass even if the events were handled.
  frames(1);
  EXPECT_TRUE(own().empty());
  EXPECT_TRUE(c.ready(m()));
}

TEST_P(Banner, TwoHighLoadsBeforeTheAnswerRequestMediumTwice) {
  const BannerCase& c = GetParam();
  // Kinds that destroy the view they replace answer only the second request.
  fail(c.sdk_format, unit('H'));
  fail(c.sdk_format, unit('H'));
  // No frame runs between the loads, so the kind is not yet Loaded and the second call is not
  // turned away.
  c.load(m());
  c.load(m());
  frames(1);
  EXPECT_EQ(requests_for(c.sdk_format, unit('M')), 2u);
}

// The tag becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, Banner, ::testing::ValuesIn(kBannerCases),
                         [](const auto& info) { return std::string(info.param.tag); });

// Has no SetUp of its own, so each test chooses how far start-up has gone before it acts.
class BannerStartUp : public AdsFixture {};

// Without MediationAdapterConsent the load still creates a view, which is why show has something
// to hide; it then stops before the ShowCall line.
TEST_F(BannerStartUp, ShowBeforeStartUpOnlyHidesTheSmallBanner) {
  make_manager(false);
  MediationHandler::adsStatus = AdType::Ads;
  m().LoadSmallBanner();
  frames(1);
  mark();
  m().ShowSmallBanner(P::Top);
  EXPECT_THAT(lines(), ElementsAre("XJ >> Admob:smallBanner:Hide"));
  EXPECT_FALSE(sdk->banner_views()[0].visible);
}

TEST_F(BannerStartUp, TheSmartBannersHighTierWritesTwoLinesOnTheSdkThread) {
  make_manager(false);
  m().MediationAdapterConsent("MobileAds");
  m().LoadSmallSmartBanner();
  frames(1);
  mark();
  m().SmallSmartBannerHighEcpm->Closed.raise();
  m().SmallSmartBannerHighEcpm->Paid.raise(SdkAdValue{});
  // Checked before a frame runs: these two lines come straight from the raised events, while the
  // tagged lines wait for the frame.
  EXPECT_THAT(lines(), ElementsAre("HandleAdClosed event received",
                                   "HandleAdLeftApplication event received"));
  frames(1);
  EXPECT_THAT(
      lines(),
      ElementsAre("HandleAdClosed event received", "HandleAdLeftApplication event received",
                  "XJ >> Admob:smallSmartBanner:Closed", "XJ >> Admob:smallSmartBanner:Clicked"));
  EXPECT_THAT(events(), ElementsAre(E::SmallSmartBannerClosed_H_Ecpm, E::SmallSmartBannerClicked));
}

TEST_F(BannerStartUp, TheAdaptiveMediumTiersOpeningLineNamesItsTier) {
  make_manager(false);
  m().MediationAdapterConsent("MobileAds");
  fail(F::AdaptiveBanner, "banner.H");
  m().LoadSmallAdaptiveBanner();
  frames(2);
  mark();
  m().SmallAdaptiveBannerMediumEcpm->Opening.raise();
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("XJ >> Admob:smallAdaptiveBanner:Displayed_M_Ecpm"));
  EXPECT_THAT(events(), ElementsAre(E::SmallAdaptiveBannerDisplayed_M_Ecpm));
}

TEST_F(BannerStartUp, AnAdaptiveRequestAfterARotationGetsTheNewSizeAndDestroysTheOldView) {
  make_manager(false);
  m().MediationAdapterConsent("MobileAds");
  sdk->set_screen_size(400, 800);
  m().LoadSmallAdaptiveBanner();
  // Holding the old pointer keeps the object alive after it is replaced, so its size can be read
  // and the new view cannot reuse its address, which would defeat the EXPECT_NE.
  auto first = m().SmallAdaptiveBannerhighEcpm;
  sdk->set_screen_size(800, 400);
  m().LoadSmallAdaptiveBanner();  // still loading, so the same tier is requested again
  // One view is left after two requests: the first was destroyed when the second was made.
  EXPECT_EQ(sdk->banner_views().size(), 1u);
  EXPECT_NE(m().SmallAdaptiveBannerhighEcpm, first);
  EXPECT_EQ(m().SmallAdaptiveBannerhighEcpm->size().width, 800);
  EXPECT_EQ(first->size().width, 400);
}

TEST_F(BannerStartUp, ABadPositionFromTheSceneIsRefusedWithALine) {
  make_manager();
  mark();
  // Calls by name with a plain integer, as a scene binding does, since that path can carry a value
  // outside the range of positions.
  engine.call_operation(m(), "ShowSmallBanner", Value(int32_t{9}));
  EXPECT_THAT(lines(), ElementsAre("Ad manager: banner position 9 is not 0 to 6; ignored"));
}

}  // namespace
}  // namespace rr::testing_ads
