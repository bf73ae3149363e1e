// The desktop's own settings screen ("VIDEO & CONTROLS"), opened by a button the front end puts
// beside the settings panel of the main menu while that panel shows: window mode, vsync,
// quality, master volume, mute and the key of every control. It leaves the panel (control
// scheme, sound, music) as it is. Changes apply at once and go to the settings file at exit.
//
// The rows and what each input does are a model of their own, drawn and fed by the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/platform/desktop_settings.hpp"
#include "app/ui/ui_batch.hpp"
#include "app/ui/ui_input.hpp"

union SDL_Event;

namespace rr {
class Engine;
}

namespace rr::app {

// What a change asks of the window.
enum class SettingsChange { None, Fullscreen, Vsync, Quality, Audio, Keys, Close };

class DesktopSettingsModel {
 public:
  // Rows: fullscreen, vsync, quality, master volume, mute, one per control, reset keys, close.
  static constexpr size_t kFirstKeyRow = 5;
  static constexpr size_t kRowCount = kFirstKeyRow + kControlCount + 2;

  explicit DesktopSettingsModel(DesktopSettings& settings) : s_(settings) {}

  std::string label(size_t row) const;
  std::string value(size_t row) const;
  size_t selected() const { return selected_; }
  void select(size_t row) { selected_ = row < kRowCount ? row : selected_; }
  // Up and down through the rows, wrapping.
  void move(int step);
  // Left (-1), right (+1) or press (0) on the selected row. A key row waits for the key to bind.
  SettingsChange change(int direction);
  bool waiting_for_key() const { return waiting_; }
  // Whether the window's swaps really wait for vsync: asked for but refused, the row says so.
  void set_vsync_works(bool works) { vsync_works_ = works; }
  // While waiting: binds `scancode` to the row's control (alone), or Escape gives up.
  SettingsChange key_pressed(int scancode);

 private:
  DesktopSettings& s_;
  size_t selected_ = 0;
  bool waiting_ = false;
  bool vsync_works_ = true;
};

class DesktopSettingsScreen {
 public:
  explicit DesktopSettingsScreen(DesktopSettings& settings) : model_(settings) {}

  bool open() const { return open_; }
  void set_open(bool open);
  DesktopSettingsModel& model() { return model_; }
  // Where this run keeps the player's files ("Progress", path), shown under the settings panel
  // and on the screen, so that the player can find, back up or mend them.
  struct FilePlace {
    std::string what, path;
  };
  void set_file_places(std::vector<FilePlace> places) { places_ = std::move(places); }
  const std::vector<FilePlace>& file_places() const { return places_; }

  // Draws the entry button (while the settings panel shows) or the screen.
  void draw(Engine& engine, UiBatch& batch, int width, int height);
  // A press at (x, y) in drawable pixels: opens the screen from its button, or works a row.
  // Returns the change; `took` says whether the press was the screen's (nothing else gets it).
  SettingsChange press(float x, float y, bool& took);
  // A window event, mouse coordinates already in drawable pixels: while the screen is open it
  // takes every key, button and press (`took`); closed, only a press on its entry button.
  SettingsChange handle(const SDL_Event& e, float mouse_x, float mouse_y, bool& took);
  // A step from the pad's stick while the screen is open: up and down through the rows, left
  // and right on the selected one.
  SettingsChange navigate(NavDirection dir);

 private:
  static bool panel_shown(Engine& engine);
  DesktopSettingsModel model_;
  bool open_ = false;
  std::optional<PixelRect> entry_;
  PixelRect rows_[DesktopSettingsModel::kRowCount]{};
  PixelRect card_{};
  std::vector<FilePlace> places_;
};

}  // namespace rr::app
