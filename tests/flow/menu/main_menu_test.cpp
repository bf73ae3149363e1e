/*
 * Presses the main menu's controls and checks the panels, links, scene changes, ad calls and music
 * that follow. Tests that expect ad calls run add_mediation before loading the scene. Ad calls,
 * opened addresses and player messages are compared as whole lists, so an extra or misplaced entry
 * fails too. The music tests follow one object across scene loads, as it has to outlive the menu
 * that created it.
 */
#include <gtest/gtest.h>

#include "flow/flow_fixture.hpp"
#include "flow/menu/main_menu_script_687.hpp"
#include "flow/menu/menu_music.hpp"

namespace rr::testing {
namespace {

class MainMenuTest : public FlowTest {
 protected:
  AudioSource& menu_sounds() { return component<AudioSource>("MenuSounds"); }
};

// The runs add up to 1.4, 1.6, 2.9 and 3.1 seconds after the press, so the first pair brackets the
// ad at 1.5 and the second the scene change at 3.
TEST_F(MainMenuTest, PlayBreakCoversMutesShowsTheAdAtOneAndAHalfAndOpensTheGarageAtThree) {
  add_mediation();
  load(scenes::kMainMenu);
  EXPECT_FLOAT_EQ(menu_sounds().volume(), 1.0f);
  ASSERT_TRUE(press("Play"));
  EXPECT_TRUE(shown("ShowingADImage"));
  EXPECT_TRUE(shown("LoadingPanel"));
  EXPECT_FLOAT_EQ(menu_sounds().volume(), 0.0f);
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"HideSmallBannerEvent"});
  run(1.4f);
  EXPECT_EQ(ad_calls().size(), 1u);
  run(0.2f);
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"HideSmallBannerEvent", "ShowInterstitial"}));
  run(1.3f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kMainMenu);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGarage);
  // The Play break does not bring the banner back.
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"HideSmallBannerEvent", "ShowInterstitial"}));
}

// Gift runs the same three-second break as Play, but ends by lifting the cover and showing the
// banner again instead of loading a scene.
TEST_F(MainMenuTest, StandAloneBreakRestoresTheBannerAtTheTopAndStaysInTheMenu) {
  add_mediation();
  load(scenes::kMainMenu);
  ASSERT_TRUE(press("Gift"));
  EXPECT_TRUE(shown("ShowingADImage"));
  run(3.1f);
  EXPECT_FALSE(shown("ShowingADImage"));
  EXPECT_EQ(engine.active_scene_name(), scenes::kMainMenu);
  // The banner call is recorded with its position as the enum's integer, so the expected text is
  // built from the same enum value.
  std::vector<std::string> expected{
      "HideSmallBannerEvent", "ShowInterstitial",
      "ShowSmallBanner:" + std::to_string(static_cast<int>(SdkBannerPosition::Top))};
  EXPECT_EQ(ad_calls(), expected);
}

TEST_F(MainMenuTest, WithoutAnAdObjectPlayKeepsItsTimetable) {
  load(scenes::kMainMenu);
  ASSERT_TRUE(press("Play"));
  run(2.9f);
  EXPECT_TRUE(shown("LoadingPanel"));
  EXPECT_EQ(engine.active_scene_name(), scenes::kMainMenu);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGarage);
}

TEST_F(MainMenuTest, EnableMenuTogglesAPanelSoTwoPressesLeaveItAsItWas) {
  load(scenes::kMainMenu);
  auto& menu = component<MainMenuScript_687>("MainMenu");
  ObjectRef panel = menu.exitPanel;
  ASSERT_TRUE(panel);
  // EnableMenu flips the panel's current state, so the first call shows it only because the scene
  // starts with it hidden.
  menu.EnableMenu(panel);
  EXPECT_TRUE(panel->active_self());
  menu.EnableMenu(panel);
  EXPECT_FALSE(panel->active_self());
  menu.EnableMenu(ObjectRef{});  // an unset argument is refused, not a crash
  EXPECT_FALSE(panel->active_self());
}

TEST_F(MainMenuTest, ControlsReachEveryPanelLinkAndScreen) {
  load(scenes::kMainMenu);
  run(2);  // the intro has slid the buttons in
  ASSERT_TRUE(press("Settings"));
  EXPECT_TRUE(shown("SettingsPanel"));
  ASSERT_TRUE(press("SettingsOkButton"));
  EXPECT_FALSE(shown("SettingsPanel"));
  ASSERT_TRUE(press("Shop"));
  EXPECT_TRUE(shown("WatchVideoPanel"));
  ASSERT_TRUE(press("VideoCloseButton"));
  EXPECT_FALSE(shown("WatchVideoPanel"));
  // The shipped data sets no web address: each link says so on screen, and the policy is the
  // one shipped with the game.
  ASSERT_TRUE(press("MoreApps"));
  ASSERT_TRUE(press("RateUs"));
  EXPECT_TRUE(opened.empty());
  // The messages follow the order of the presses, MoreApps before RateUs.
  EXPECT_EQ(engine.device().take_player_messages(),
            (std::vector<std::string>{
                "No web address is set up for the maker's other games in this copy of the game.",
                "No web address is set up for the game's store page in this copy of the game."}));
  ASSERT_TRUE(press("Privacy"));
  EXPECT_TRUE(shown("PolicyReader"));
  ASSERT_TRUE(press("CloseButton"));
  EXPECT_FALSE(shown("PolicyReader"));
  // With addresses in the data, each button opens its own.
  auto& menu = component<MainMenuScript_687>("MainMenu");
  // The addresses are set after the scene has loaded, so the buttons have to read them at the
  // moment of the press.
  menu.DeveloperPageUrl = "https://example.org/maker";
  menu.StorePageUrl = "https://example.org/store";
  ASSERT_TRUE(press("MoreApps"));
  ASSERT_TRUE(press("RateUs"));
  EXPECT_EQ(opened, (std::vector<std::string>{menu.DeveloperPageUrl, menu.StorePageUrl}));
  ASSERT_TRUE(press("Exit"));
  ASSERT_TRUE(press("ExitYesButton"));
  // Quitting is only recorded as a request on the device; the engine keeps running, which is why
  // Modes can still be pressed afterwards.
  EXPECT_TRUE(engine.device().quit_requested());
  ASSERT_TRUE(press("Modes"));
  engine.frame(kFrame);
  EXPECT_EQ(engine.active_scene_name(), scenes::kModeSelection);
}

TEST_F(MainMenuTest, OneMusicObjectPlaysOnAcrossReloadsOfTheMenu) {
  load(scenes::kMainMenu);
  auto first = engine.find_objects_of_type<MenuMusic>(true);
  ASSERT_EQ(first.size(), 1u);
  // The reference is kept to compare identity later: a count of one would also pass if a reload
  // had replaced the music object with a new one.
  ObjectRef music = first[0]->object_ref();
  load(scenes::kGarage);
  EXPECT_TRUE(music) << "the music object survives the garage";
  load(scenes::kMainMenu);
  load(scenes::kMainMenu);
  // Gives copies made by the reloads time to remove themselves before the count.
  run(0.1f);
  auto after = engine.find_objects_of_type<MenuMusic>(true);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after[0]->object_ref() == music);
  EXPECT_TRUE(music->get_component<AudioSource>()->is_playing());
}

TEST_F(MainMenuTest, ASecondMusicObjectRemovesItselfAndStaysSilent) {
  load(scenes::kMainMenu);
  ObjectRef extra = engine.create_object("ExtraMusic");
  auto& source = extra->add_component<AudioSource>();
  // Set before flush_creation wakes the object, so the source would start by itself unless
  // MenuMusic kept it silent.
  source.play_on_awake = true;
  source.loop = true;
  extra->add_component<MenuMusic>();
  engine.flush_creation();
  // Silence is checked before the next frame, because that frame removes the object and its source
  // with it.
  EXPECT_FALSE(source.is_playing());
  engine.frame(kFrame);
  EXPECT_FALSE(extra);
  EXPECT_EQ(engine.find_objects_of_type<MenuMusic>(true).size(), 1u);
}

}  // namespace
}  // namespace rr::testing
