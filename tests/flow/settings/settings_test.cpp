/*
 * Follows a settings choice from the button or slider to the stored preference, the highlight, the
 * audio source and the vehicle controller, and then into the match that reads the volumes back.
 * Sound and music each keep two kinds of value under one key: the buttons store an integer index,
 * 0 for on and 1 for off, and the slider stores a float level. The stored type therefore decides
 * what a number means. Values a test seeds must be in place before the scene loads, since that is
 * when they are read.
 */
#include <gtest/gtest.h>

#include "flow/flow_fixture.hpp"
#include "flow/settings/check_quality_settings_on_game_play.hpp"
#include "flow/settings/control_scheme.hpp"
#include "flow/settings/game_settings_manager.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"

namespace rr::testing {
namespace {

class SettingsTest : public FlowTest {
 protected:
  // Loads the menu scene afresh on each call, so a second call within a test stands for the next
  // start of the game.
  void open_menu() {
    load(scenes::kMainMenu);
    ASSERT_TRUE(press("Settings")) << "the settings panel opens from the menu";
  }
  GameSettingsManager& settings() { return component<GameSettingsManager>("GameSettings"); }
  // Gives one flag per highlight in list order, ready to compare with the result of only().
  static std::vector<bool> glows(const std::vector<ObjectRef>& list) {
    std::vector<bool> out;
    for (ObjectRef g : list) out.push_back(g->active_self());
    return out;
  }
  // Builds the expected highlights: only(4, 2) is false, false, true, false. An index outside the
  // list, such as -1 or 3 of 2, leaves them all false, which stands for no highlight.
  static std::vector<bool> only(size_t count, int32_t index) {
    std::vector<bool> v(count, false);
    if (index >= 0 && static_cast<size_t>(index) < count) v[static_cast<size_t>(index)] = true;
    return v;
  }
};

TEST_F(SettingsTest, FreshInstallHighlightsAndSetsTouchButtons) {
  // Starts from another controller, so that TouchButtons can only come from loading the menu.
  VehicleKit::of(engine).set_controller_kind(ControllerKind::Tilt);
  open_menu();
  EXPECT_EQ(VehicleKit::of(engine).controller_kind(), ControllerKind::TouchButtons);
  EXPECT_EQ(glows(settings().controlsGlow), only(4, 0));
}

TEST_F(SettingsTest, EachSchemeIsStoredSetAndHighlightedAgainAtTheNextStart) {
  // Scheme 0 comes last, after 3, so its result comes from the press and not from the
  // fresh-install default.
  for (int32_t scheme : {2, 1, 3, 0}) {
    SCOPED_TRACE(scheme);
    open_menu();
    ASSERT_TRUE(press("Controls" + std::to_string(scheme)));
    EXPECT_EQ(engine.prefs().get_int(keys::kControls), scheme);
    EXPECT_EQ(VehicleKit::of(engine).controller_kind(), *control_scheme_of(scheme));
    EXPECT_EQ(glows(settings().controlsGlow), only(4, scheme));
    open_menu();
    EXPECT_EQ(glows(settings().controlsGlow), only(4, scheme));
    EXPECT_EQ(VehicleKit::of(engine).controller_kind(), *control_scheme_of(scheme));
  }
}

TEST_F(SettingsTest, ASchemeOutsideTheFourIsStoredButChangesNothingElse) {
  open_menu();
  settings().SetControls(2);
  // Scheme 2 has just set the joystick. The 7 is stored and clears the highlight but leaves the
  // controller alone, and loading the menu with 7 stored keeps the joystick as well.
  settings().SetControls(7);
  EXPECT_EQ(engine.prefs().get_int(keys::kControls), 7);
  EXPECT_EQ(glows(settings().controlsGlow), only(4, -1));
  EXPECT_EQ(VehicleKit::of(engine).controller_kind(), ControllerKind::Joystick);
  open_menu();
  EXPECT_EQ(glows(settings().controlsGlow), only(4, -1));
  EXPECT_EQ(VehicleKit::of(engine).controller_kind(), ControllerKind::Joystick);
}

TEST_F(SettingsTest, OnOffChoicesHighlightSwitchTheSourceAndStoreTheIndex) {
  struct Case {
    const char* key;
    int32_t index;
    bool source_active;
  };
  // Index 3 has no button, so it highlights nothing, yet it is stored and leaves the source
  // active. Of the values tried, only 1 switches the source off.
  for (const Case& c :
       {Case{keys::kSound, 1, false}, Case{keys::kSound, 0, true}, Case{keys::kSound, 3, true},
        Case{keys::kMusic, 1, false}, Case{keys::kMusic, 0, true}, Case{keys::kMusic, 3, true}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
    open_menu();
    // One side is turned into a string so that the text of the keys is compared and not their
    // pointers.
    bool sound = std::string(c.key) == keys::kSound;
    auto& s = settings();
    if (c.index == 0) (sound ? s.SetSound(1) : s.SetMusic(1));  // switch on from off
    sound ? s.SetSound(c.index) : s.SetMusic(c.index);
    EXPECT_EQ(engine.prefs().type_of(c.key), PreferenceStore::Type::Int);
    EXPECT_EQ(engine.prefs().get_int(c.key), c.index);
    EXPECT_EQ(glows(sound ? s.soundsGlow : s.musicglow), only(2, c.index));
    AudioSource* source = (sound ? s.soundEmitter : s.musicEmitter).get();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->game_object().active_self(), c.source_active);
    source->game_object().set_active(true);  // the music object lives on into the next case
  }
}

TEST_F(SettingsTest, TheSliderStoresItsValueAsAFloatAndSetsTheVolume) {
  open_menu();
  // The value is stored and heard on the change itself, with no press of the OK button.
  component<Slider>("SoundSlider").set_value(0.5f);
  component<Slider>("MusicSlider").set_value(0.25f);
  EXPECT_EQ(engine.prefs().type_of(keys::kSound), PreferenceStore::Type::Float);
  EXPECT_FLOAT_EQ(engine.prefs().get_float(keys::kSound), 0.5f);
  EXPECT_FLOAT_EQ(engine.prefs().get_float(keys::kMusic), 0.25f);
  EXPECT_FLOAT_EQ(settings().soundEmitter->volume(), 0.5f);
  EXPECT_FLOAT_EQ(settings().musicEmitter->volume(), 0.25f);
}

TEST_F(SettingsTest, CancelWritesBackTheValuesStoredWhenTheManagerWasCreated) {
  engine.prefs().set_int(keys::kControls, 1);
  engine.prefs().set_int(keys::kMusic, 1);
  open_menu();
  ASSERT_TRUE(press("Controls3"));
  ASSERT_TRUE(press("Sound1"));
  component<Slider>("MusicSlider").set_value(0.2f);
  ASSERT_TRUE(press("SettingsCancelButton"));
  const PreferenceStore& p = engine.prefs();
  // The slider turned the music key into a float, so cancel has to bring back the type as well as
  // the value. Graphics and sound were never seeded and come back as the integer 0.
  for (const char* key : {keys::kGraphics, keys::kControls, keys::kSound, keys::kMusic})
    EXPECT_EQ(p.type_of(key), PreferenceStore::Type::Int) << key;
  EXPECT_EQ(p.get_int(keys::kGraphics), 0);
  EXPECT_EQ(p.get_int(keys::kControls), 1);
  EXPECT_EQ(p.get_int(keys::kSound), 0);
  EXPECT_EQ(p.get_int(keys::kMusic), 1);
  EXPECT_FALSE(shown("SettingsPanel"));
  // Cancel rewrites the preferences but not the live controller, so scheme 3 stays in force until
  // the reload reads the stored 1.
  EXPECT_EQ(VehicleKit::of(engine).controller_kind(), ControllerKind::Tilt)
      << "until the next start";
  open_menu();
  EXPECT_EQ(VehicleKit::of(engine).controller_kind(), ControllerKind::SteeringWheel);
  EXPECT_EQ(glows(settings().controlsGlow), only(4, 1));
}

// How a volume was stored before the panel opened, and what cancel must leave behind.
struct StoredBefore {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters and digits.
  const char* name;
  PreferenceStore::Type type;
  float value;  // as a float, or the integer it holds
};

// Takes the panel helpers from SettingsTest and adds the parameter, so the plain settings tests
// are not repeated for each stored value.
class CancelKeepsTheType : public SettingsTest,
                           public ::testing::WithParamInterface<StoredBefore> {};

TEST_P(CancelKeepsTheType, CancelWritesBackEachVolumeAsItWasStored) {
  const StoredBefore& c = GetParam();
  PreferenceStore& p = engine.prefs();
  // A Missing case matches neither branch, so both keys stay unset.
  for (const char* key : {keys::kSound, keys::kMusic}) {
    if (c.type == PreferenceStore::Type::Float) p.set_float(key, c.value);
    if (c.type == PreferenceStore::Type::Int) p.set_int(key, static_cast<int32_t>(c.value));
  }
  open_menu();
  // Music ends as a float and sound, after the button, as an integer. Whichever type was seeded,
  // at least one key now holds the other one, so cancel cannot pass by leaving the types alone.
  component<Slider>("MusicSlider").set_value(0.2f);
  component<Slider>("SoundSlider").set_value(0.7f);
  ASSERT_TRUE(press("Sound1"));
  ASSERT_TRUE(press("SettingsCancelButton"));
  for (const char* key : {keys::kSound, keys::kMusic}) {
    if (c.type == PreferenceStore::Type::Float) {
      EXPECT_EQ(p.type_of(key), PreferenceStore::Type::Float) << key;
      EXPECT_FLOAT_EQ(p.get_float(key), c.value) << key;
    } else {
      // A volume that was missing comes back as the integer the panel's snapshot holds (0, "on").
      EXPECT_EQ(p.type_of(key), PreferenceStore::Type::Int) << key;
      EXPECT_EQ(p.get_int(key), static_cast<int32_t>(c.value)) << key;
    }
  }
}

// The same number means opposite things in the two types: 1.0 is full volume but integer 1 is off,
// and 0.0 is silent but integer 0 is on. A cancel that lost the type would turn one into the
// other.
INSTANTIATE_TEST_SUITE_P(
    Stored, CancelKeepsTheType,
    ::testing::Values(StoredBefore{"FullVolumeFromTheSlider", PreferenceStore::Type::Float, 1.0f},
                      StoredBefore{"HalfVolumeFromTheSlider", PreferenceStore::Type::Float, 0.5f},
                      StoredBefore{"SilentFromTheSlider", PreferenceStore::Type::Float, 0.0f},
                      StoredBefore{"OffFromTheButton", PreferenceStore::Type::Int, 1},
                      StoredBefore{"OnFromTheButton", PreferenceStore::Type::Int, 0},
                      StoredBefore{"NeverSet", PreferenceStore::Type::Missing, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the sources and the component by hand, so no match scene is needed to check the volumes.
class MatchAudioTest : public FlowTest {
 protected:
  AudioSource& source(const char* name) {
    ObjectRef o = engine.create_object(name);
    return o->add_component<AudioSource>();
  }
};

TEST_F(MatchAudioTest, TheMatchSourcesPlayAtTheStoredVolumes) {
  engine.prefs().set_float(keys::kSound, 0.5f);
  engine.prefs().set_int(keys::kMusic, 1);
  AudioSource& sound = source("MatchSound");
  AudioSource& music = source("MatchMusic");
  ObjectRef o = engine.create_object("QualityCheck");
  auto& check = o->add_component<CheckQualitySettingsOnGamePlay>();
  check.soundSource = sound.object_ref();
  check.musicSource = music.object_ref();
  // The sources are assigned before this point, because flush_creation and the frame after it let
  // the component run and apply the volumes.
  engine.flush_creation();
  engine.frame(kFrame);
  EXPECT_FLOAT_EQ(sound.volume(), 0.5f);
  // The stored integer 1 means off, so it gives volume 0 and not full volume.
  EXPECT_FLOAT_EQ(music.volume(), 0.0f);
}

TEST_F(MatchAudioTest, AFreshInstallPlaysAtFullVolumeAndMissingSourcesAreSkipped) {
  AudioSource& sound = source("MatchSound");
  // Any start value other than 1 will do; it shows that the component sets full volume when
  // nothing is stored. The music source is left unset and has to be passed over.
  sound.set_volume(0.3f);
  ObjectRef o = engine.create_object("QualityCheck");
  o->add_component<CheckQualitySettingsOnGamePlay>().soundSource = sound.object_ref();
  engine.flush_creation();
  engine.frame(kFrame);
  EXPECT_FLOAT_EQ(sound.volume(), 1.0f);
}

TEST_F(MatchAudioTest, TheMenuSliderReachesTheNextMatch) {
  // Registers a small match scene with just a source and the component. Its source starts at 0.1,
  // so the 0.5 at the end must have come from the slider through the preferences.
  engine.scene_list().add(scenes::kGamePlay, [](Engine& e) {
    ObjectRef sound = e.create_object("MatchSound");
    sound->add_component<AudioSource>().set_volume(0.1f);
    ObjectRef o = e.create_object("QualityCheck");
    o->add_component<CheckQualitySettingsOnGamePlay>().soundSource = sound;
  });
  load(scenes::kMainMenu);
  ASSERT_TRUE(press("Settings"));
  component<Slider>("SoundSlider").set_value(0.5f);
  load(scenes::kGamePlay);
  EXPECT_FLOAT_EQ(component<AudioSource>("MatchSound").volume(), 0.5f);
}

}  // namespace
}  // namespace rr::testing
