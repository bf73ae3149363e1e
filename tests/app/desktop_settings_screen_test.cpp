/*
 * Drives the desktop settings rows and checks both what a step returns and what it leaves in the
 * settings. DesktopSettingsModel edits the caller's DesktopSettings in place, so that object must
 * outlive the model, and the tests read results from it directly. A row is selected first, then
 * change works it; a key row instead waits until key_pressed delivers a key. DesktopSettingsScreen
 * turns stick directions into the same moves and changes, but only while open.
 */
#include "app/platform/desktop_settings_screen.hpp"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <functional>

namespace rr::app {
namespace {

// These indexes follow the row order: five plain settings, the key rows in Control order from
// kFirstKeyRow, then reset and close last. A row added among them shifts the numbers here.
constexpr size_t kFullscreen = 0, kVsync = 1, kQuality = 2, kVolume = 3, kMute = 4;
constexpr size_t kFireRow = DesktopSettingsModel::kFirstKeyRow + static_cast<size_t>(Control::Fire);
constexpr size_t kResetRow = DesktopSettingsModel::kRowCount - 2;
constexpr size_t kCloseRow = DesktopSettingsModel::kRowCount - 1;

// Each row, worked by its inputs, changes its own setting and tells the window what to apply.
TEST(DesktopSettingsModel, each_row_changes_its_setting_and_names_what_to_apply) {
  // A direction of -1 or 1 steps the value down or up the row's choices, and 0 activates the row.
  struct Case {
    size_t row;
    int direction;
    SettingsChange change;
    std::function<bool(const DesktopSettings&)> holds;
  };
  const DesktopSettings d;
  // Volume starts at 1.0: a step down gives 0.9, a step up stays at 1.0 yet still returns Audio,
  // and activating drops it to 0. Stepping the fire row sideways changes nothing, since binding
  // starts with direction 0.
  const Case cases[] = {
      {kFullscreen, 0, SettingsChange::Fullscreen, [](auto& s) { return s.fullscreen; }},
      {kVsync, 1, SettingsChange::Vsync, [](auto& s) { return !s.vsync; }},
      {kQuality, -1, SettingsChange::Quality, [](auto& s) { return s.quality == Quality::High; }},
      {kQuality, 1, SettingsChange::Quality, [](auto& s) { return s.quality == Quality::Low; }},
      {kVolume, -1, SettingsChange::Audio,
       [](auto& s) { return std::abs(s.master_volume - 0.9f) < 1e-6f; }},
      {kVolume, 1, SettingsChange::Audio, [](auto& s) { return s.master_volume == 1.0f; }},
      {kVolume, 0, SettingsChange::Audio, [](auto& s) { return s.master_volume == 0.0f; }},
      {kMute, 0, SettingsChange::Audio, [](auto& s) { return s.mute; }},
      {kCloseRow, 0, SettingsChange::Close, [&](auto& s) { return s == d; }},
      {kFireRow, 1, SettingsChange::None, [&](auto& s) { return s == d; }},
  };
  for (const Case& c : cases) {
    // New settings for each case keep one row's change from becoming the next row's starting
    // value.
    DesktopSettings s;
    DesktopSettingsModel m(s);
    m.select(c.row);
    EXPECT_EQ(m.change(c.direction), c.change) << m.label(c.row) << " " << c.direction;
    EXPECT_TRUE(c.holds(s)) << m.label(c.row) << " " << c.direction << " -> " << m.value(c.row);
  }
}

TEST(DesktopSettingsModel, a_key_row_binds_the_next_key_alone_and_takes_it_from_other_controls) {
  DesktopSettings s;
  DesktopSettingsModel m(s);
  m.select(kFireRow);
  // Nothing is bound yet, so there is nothing to apply; Keys is returned only once a key arrives.
  EXPECT_EQ(m.change(0), SettingsChange::None);
  EXPECT_TRUE(m.waiting_for_key());
  m.move(1);  // the rows stand still while a key is awaited
  EXPECT_EQ(m.selected(), kFireRow);
  // W starts as an Accelerate key beside Up. Binding it to Fire replaces Fire's whole list and
  // leaves Accelerate with Up alone, so a key never answers for two controls here.
  EXPECT_EQ(m.key_pressed(SDL_SCANCODE_W), SettingsChange::Keys);
  EXPECT_FALSE(m.waiting_for_key());
  EXPECT_EQ(s.keys.of(Control::Fire), std::vector<int>{SDL_SCANCODE_W});
  EXPECT_EQ(s.keys.of(Control::Accelerate), std::vector<int>{SDL_SCANCODE_UP});
  EXPECT_EQ(s.keys.control_of(SDL_SCANCODE_W), Control::Fire);
  EXPECT_EQ(m.value(kFireRow), "W");

  // Escape keeps what was bound.
  m.change(0);
  // Escape ends the wait instead of being bound, and the reset row below can then be worked
  // normally.
  EXPECT_EQ(m.key_pressed(SDL_SCANCODE_ESCAPE), SettingsChange::None);
  EXPECT_EQ(s.keys.of(Control::Fire), std::vector<int>{SDL_SCANCODE_W});

  m.select(kResetRow);
  EXPECT_EQ(m.change(0), SettingsChange::Keys);
  EXPECT_EQ(s.keys, KeyBindings::defaults());
}

TEST(DesktopSettingsModel, moving_wraps_around_the_rows) {
  DesktopSettings s;
  DesktopSettingsModel m(s);
  m.move(-1);
  EXPECT_EQ(m.selected(), kCloseRow);
  m.move(1);
  EXPECT_EQ(m.selected(), 0u);
  // From row 0 this goes one full lap and two rows further, so a single correction by kRowCount
  // and a true modulo both land on row 2.
  m.move(static_cast<int>(DesktopSettingsModel::kRowCount) + 2);
  EXPECT_EQ(m.selected(), 2u);
}

// The vsync row shows what the window got, not only what was asked: a refused vsync says so.
TEST(DesktopSettingsModel, the_vsync_row_tells_when_the_window_could_not_get_vsync) {
  struct Case {
    bool wanted, works;
    const char* shown;
  };
  const Case cases[] = {
      {true, true, "on"},
      {true, false, "on (unavailable)"},
      {false, true, "off"},
      {false, false, "off"},
  };
  for (const Case& c : cases) {
    DesktopSettings s;
    s.vsync = c.wanted;
    DesktopSettingsModel m(s);
    // The outcome goes to the model, apart from the wish in s.vsync. Only a wish that failed adds
    // the note; with vsync off the outcome does not show.
    m.set_vsync_works(c.works);
    EXPECT_EQ(m.value(kVsync), c.shown) << c.wanted << " " << c.works;
  }
}

// The pad's stick works the open screen (its steps come as directions), not the menu under it.
TEST(DesktopSettingsScreen, stick_steps_move_through_the_rows_and_change_the_selected_one) {
  DesktopSettings s;
  DesktopSettingsScreen screen(s);
  EXPECT_EQ(screen.navigate(NavDirection::Right), SettingsChange::None) << "closed: not its own";
  screen.set_open(true);
  struct Step {
    NavDirection dir;
    size_t selected;
    SettingsChange change;
  };
  // The steps build on each other from row 0. Up and Down only move the selection and return None,
  // while Left and Right change the selected row and leave the selection alone.
  const Step steps[] = {
      {NavDirection::Down, kVsync, SettingsChange::None},
      {NavDirection::Down, kQuality, SettingsChange::None},
      {NavDirection::Down, kVolume, SettingsChange::None},
      {NavDirection::Left, kVolume, SettingsChange::Audio},
      {NavDirection::Left, kVolume, SettingsChange::Audio},
      {NavDirection::Up, kQuality, SettingsChange::None},
      {NavDirection::Right, kQuality, SettingsChange::Quality},
  };
  for (const Step& st : steps) {
    EXPECT_EQ(screen.navigate(st.dir), st.change);
    EXPECT_EQ(screen.model().selected(), st.selected);
  }
  // Two steps left take the volume from 1.0 through 0.9 to 0.8; the tolerance allows for float
  // rounding.
  EXPECT_NEAR(s.master_volume, 0.8f, 1e-6f);
  EXPECT_EQ(s.quality, Quality::Low);
  // Row 0 is fullscreen, so the Right sent while the screen was closed would have shown up here.
  EXPECT_EQ(s.fullscreen, DesktopSettings{}.fullscreen);
}

}  // namespace
}  // namespace rr::app
