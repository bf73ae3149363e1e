/*
 * Lets the player change DesktopSettings by mouse, keyboard or pad, and draws the rows that show
 * them. The screen turns events into calls on the model, which edits the caller's settings in
 * place and returns a SettingsChange naming what the caller must now apply. draw() also records
 * where the button, the card and the rows lie, and press() tests against those rectangles, so the
 * mouse works on what was last drawn. Close is only reported: the screen stays open until the
 * caller calls set_open(false).
 */
#include "app/platform/desktop_settings_screen.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/ui/palette.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr::app {

namespace {

// change() rounds to tenths, so from a whole tenth a step below 0.05 would be rounded away.
constexpr float kVolumeStep = 0.1f;
constexpr const char* kEntryLabel = "VIDEO & CONTROLS";

const char* on_off(bool on) {
  return on ? "on" : "off";
}

// The control a key row stands for.
Control control_of_row(size_t row) {
  // Row 5 is control 0. The row must be a key row: a smaller one would wrap below zero.
  return static_cast<Control>(row - DesktopSettingsModel::kFirstKeyRow);
}

}  // namespace

// The row numbers here, in value() and in change() must agree, and kFirstKeyRow must equal the
// number of fixed rows before the controls.
std::string DesktopSettingsModel::label(size_t row) const {
  switch (row) {
    case 0:
      return "Fullscreen";
    case 1:
      return "Vsync";
    case 2:
      return "Quality";
    case 3:
      return "Master volume";
    case 4:
      return "Mute";
    default:
      break;
  }
  if (row < kFirstKeyRow + kControlCount) {
    std::string name(control_name(control_of_row(row)));
    // Turns the spelling of the settings file into a caption: a name like move_left would show as
    // "Move left".
    std::replace(name.begin(), name.end(), '_', ' ');
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
  }
  return row == kRowCount - 2 ? "Default keys" : "Close";
}

std::string DesktopSettingsModel::value(size_t row) const {
  switch (row) {
    case 0:
      return on_off(s_.fullscreen);
    case 1:
      // The wish stays on in the settings even if this window cannot honour it; only the text
      // differs.
      if (s_.vsync && !vsync_works_) return "on (unavailable)";
      return on_off(s_.vsync);
    case 2:
      return quality_name(s_.quality);
    case 3:
      return std::to_string(static_cast<int>(std::lround(s_.master_volume * 100))) + " %";
    case 4:
      return on_off(s_.mute);
    default:
      break;
  }
  if (row < kFirstKeyRow + kControlCount) {
    if (waiting_ && row == selected_) return "press a key (Esc: keep)";
    std::string keys;
    for (int code : s_.keys.of(control_of_row(row)))
      keys += (keys.empty() ? "" : ", ") + key_name(code);
    // A control is left with no keys when its last one is bound to another control.
    return keys.empty() ? "none" : keys;
  }
  return {};
}

void DesktopSettingsModel::move(int step) {
  // key_pressed binds to the selected row, so moving while it waits would give the key to a
  // different control.
  if (waiting_) return;
  long n = static_cast<long>(kRowCount);
  // Signed arithmetic, as a step back from row 0 gives -1: adding n makes it n - 1, the Close row.
  // The second remainder brings sums of n or more back into range.
  selected_ = static_cast<size_t>(((static_cast<long>(selected_) + step) % n + n) % n);
}

SettingsChange DesktopSettingsModel::change(int direction) {
  if (waiting_) return SettingsChange::None;
  switch (selected_) {
    case 0:
      s_.fullscreen = !s_.fullscreen;
      return SettingsChange::Fullscreen;
    case 1:
      s_.vsync = !s_.vsync;
      return SettingsChange::Vsync;
    case 2: {
      // A press counts as a step to the right. Left from Low gives -1 and (-1 + 4) % 4 = 3, Auto;
      // right from Auto gives 4, which wraps to Low.
      int q = static_cast<int>(s_.quality) + (direction < 0 ? -1 : 1);
      s_.quality = static_cast<Quality>((q + 4) % 4);
      return SettingsChange::Quality;
    }
    case 3: {
      float v = s_.master_volume + (direction < 0 ? -kVolumeStep : kVolumeStep);
      if (direction == 0 && s_.master_volume >= 1.0f) v = 0;  // a press past the top wraps
      // Rounding puts an odd value from the file back on the tenths: 0.42 goes up to 0.5 or down
      // to 0.3. The clamp holds left and right at the ends, so 1.1 becomes 1.
      s_.master_volume = std::clamp(std::round(v * 10) / 10, 0.0f, 1.0f);
      return SettingsChange::Audio;
    }
    case 4:
      s_.mute = !s_.mute;
      return SettingsChange::Audio;
    default:
      break;
  }
  if (selected_ < kFirstKeyRow + kControlCount) {
    // Nothing has changed yet, hence None; Keys is reported by key_pressed once a key has been
    // bound.
    if (direction == 0) waiting_ = true;
    return SettingsChange::None;
  }
  if (selected_ == kRowCount - 2) {
    s_.keys = KeyBindings::defaults();
    return SettingsChange::Keys;
  }
  return direction == 0 ? SettingsChange::Close : SettingsChange::None;
}

SettingsChange DesktopSettingsModel::key_pressed(int scancode) {
  if (!waiting_) return SettingsChange::None;
  // Cleared before the key is looked at, so that a refused key ends the wait too.
  waiting_ = false;
  // SDL's unknown scancode is 0, which the settings reader takes for "no such key", so it could
  // not be kept as a binding.
  if (scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_UNKNOWN)
    return SettingsChange::None;
  Control c = control_of_row(selected_);
  // A key works one control: it leaves the one it worked before.
  for (size_t i = 0; i < kControlCount; ++i) std::erase(s_.keys.keys[i], scancode);
  s_.keys.of(c) = {scancode};
  return SettingsChange::Keys;
}

void DesktopSettingsScreen::set_open(bool open) {
  open_ = open;
  if (open) model_.select(0);
}

bool DesktopSettingsScreen::panel_shown(Engine& engine) {
  return settings_panel_shown(engine);
}

void DesktopSettingsScreen::draw(Engine& engine, UiBatch& batch, int width, int height) {
  // The layout is measured for a height of 720 pixels and scales with the height only: at 1080, k
  // is 1.5 and the 17 pixel text becomes 25.5.
  float k = static_cast<float>(height) / 720.0f;
  float px = 17 * k;
  const Color button = palette::kButton, text = palette::kInk;
  // Forgotten on each draw and set again only where the button is drawn, so press() cannot hit a
  // button that is no longer there.
  entry_.reset();
  if (!open_) {
    if (!panel_shown(engine)) return;
    // At 1280 by 720 this is a 230 by 46 button at (1030, 658), 20 from the right edge and 16 from
    // the bottom.
    PixelRect r{static_cast<float>(width) - 250 * k, static_cast<float>(height) - 62 * k, 230 * k,
                46 * k};
    batch.rect(r, button, 10 * k, 2 * k);
    batch.text_box(kEntryLabel, r, px, text, 0);
    entry_ = r;
    // Beside it, along the bottom, where the game keeps what the panel changes.
    float line_h = 16 * k, y = static_cast<float>(height) - 14 * k - line_h * places_.size();
    for (const FilePlace& place : places_) {
      batch.text_box(place.what + ": " + place.path, {20 * k, y, r.x - 40 * k, line_h}, 11 * k,
                     palette::kInkDim, -1);
      y += line_h;
    }
    return;
  }
  // The rows give up height so that the card, the files' places under them included, fits.
  const float place_h = 22 * k;
  // The card's height without its rows: title, margins and file places. Two places at a height of
  // 720 give 90 + 44 + 16 = 150.
  const float fixed =
      90 * k + (places_.empty() ? 0 : place_h * static_cast<float>(places_.size()) + 16 * k);
  // With that 150, 720 - 20 - 150 leaves 550 for the rows, so 15 of them keep the full 36 and 16
  // shrink to about 34. The 20 keeps the card off the window's edges.
  const float row_h = std::min(36 * k, (static_cast<float>(height) - 20 * k - fixed) /
                                           static_cast<float>(DesktopSettingsModel::kRowCount));
  float w = std::min(static_cast<float>(width) - 40 * k, 760 * k);
  float h = row_h * static_cast<float>(DesktopSettingsModel::kRowCount) + fixed;
  card_ = {(static_cast<float>(width) - w) / 2, (static_cast<float>(height) - h) / 2, w, h};
  batch.rect({0, 0, static_cast<float>(width), static_cast<float>(height)}, palette::kShadow);
  batch.rect(card_, palette::with_alpha(palette::kPanel, 0.97f), 14 * k, 2 * k);
  batch.text_box(kEntryLabel, {card_.x, card_.y + 10 * k, card_.w, 50 * k}, px * 1.4f, text, 0);
  float y = card_.y + 70 * k;
  const Color dim = palette::kInkDim, focus = palette::kAccent;
  for (size_t i = 0; i < DesktopSettingsModel::kRowCount; ++i) {
    PixelRect r{card_.x + 20 * k, y, card_.w - 40 * k, row_h - 4 * k};
    // The index is the model's row number, which press() passes to select(). The gap of 4 between
    // rows belongs to neither neighbour.
    rows_[i] = r;
    bool sel = model_.selected() == i;
    batch.rect(r, sel ? palette::kPanelRaised : palette::kPanel, 8 * k, sel ? 2 * k : 0);
    batch.text_box(model_.label(i), {r.x + 14 * k, r.y, r.w * 0.45f, r.h}, px, sel ? focus : text,
                   -1);
    batch.text_box(model_.value(i), {r.x + r.w * 0.45f, r.y, r.w * 0.55f - 14 * k, r.h}, px, dim,
                   1);
    y += row_h;
  }
  y += 10 * k;
  for (const FilePlace& place : places_) {
    PixelRect r{card_.x + 34 * k, y, card_.w - 68 * k, place_h};
    batch.text_box(place.what, {r.x, r.y, r.w * 0.22f, r.h}, px * 0.75f, text, -1);
    batch.text_box(place.path, {r.x + r.w * 0.22f, r.y, r.w * 0.78f, r.h}, px * 0.75f, dim, -1);
    y += place_h;
  }
}

SettingsChange DesktopSettingsScreen::press(float x, float y, bool& took) {
  took = false;
  if (!open_) {
    if (entry_ && entry_->contains(x, y)) {
      took = true;
      // Opening happens right here and returns None; the caller learns of it from took and open().
      set_open(true);
    }
    return SettingsChange::None;
  }
  // While open, the screen takes a press wherever it lands, so nothing beneath it reacts.
  took = true;
  // Selecting another row now would redirect the key being waited for.
  if (model_.waiting_for_key()) return SettingsChange::None;
  for (size_t i = 0; i < DesktopSettingsModel::kRowCount; ++i)
    if (rows_[i].contains(x, y)) {
      // Selection comes first because change() works on the selected row.
      model_.select(i);
      return model_.change(0);
    }
  if (!card_.contains(x, y)) return SettingsChange::Close;
  return SettingsChange::None;
}

SettingsChange DesktopSettingsScreen::navigate(NavDirection dir) {
  if (!open_) return SettingsChange::None;
  switch (dir) {
    case NavDirection::Up:
    case NavDirection::Previous:
      model_.move(-1);
      return SettingsChange::None;
    case NavDirection::Down:
    case NavDirection::Next:
      model_.move(1);
      return SettingsChange::None;
    case NavDirection::Left:
      return model_.change(-1);
    case NavDirection::Right:
      return model_.change(1);
  }
  return SettingsChange::None;
}

SettingsChange DesktopSettingsScreen::handle(const SDL_Event& e, float mx, float my, bool& took) {
  took = false;
  // Comes before the test for open, because a closed screen still has to react to its entry
  // button.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
    return press(mx, my, took);
  if (!open_) return SettingsChange::None;
  switch (e.type) {
    case SDL_KEYDOWN: {
      took = true;
      // Repeats are skipped because the Enter or Space that began the wait may still be held, and
      // its repeat would be bound at once. The scancode names the key's place, not its letter.
      if (model_.waiting_for_key())
        return e.key.repeat ? SettingsChange::None : model_.key_pressed(e.key.keysym.scancode);
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_UP:
          model_.move(-1);
          break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_TAB:
          model_.move(1);
          break;
        case SDL_SCANCODE_LEFT:
          return model_.change(-1);
        case SDL_SCANCODE_RIGHT:
          return model_.change(1);
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
          return model_.change(0);
        case SDL_SCANCODE_ESCAPE:
          return SettingsChange::Close;
        default:
          break;
      }
      return SettingsChange::None;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      // Set before the button is looked at, so that one without a use here does not reach the game
      // behind the screen.
      took = true;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          model_.move(-1);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          model_.move(1);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          return model_.change(-1);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          return model_.change(1);
        case SDL_CONTROLLER_BUTTON_A:
          return model_.change(0);
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
          return SettingsChange::Close;
        default:
          break;
      }
      return SettingsChange::None;
    // Releases do nothing here but are taken, so that the game does not see the end of a press it
    // never received.
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_MOUSEBUTTONUP:
      took = true;
      return SettingsChange::None;
    default:
      return SettingsChange::None;
  }
}

}  // namespace rr::app
