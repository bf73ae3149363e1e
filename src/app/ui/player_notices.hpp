// What the window tells the player, beside the not-saving strip (save_notice.hpp), about their
// saved progress and their settings file, in bands stacked at the top of the game's area:
//   - a damaged store was moved aside, naming where the old file is now;
//   - progress is being saved again, for a few seconds after a wait ended;
//   - the settings file has faults (it is kept as it is, defaults stand in);
//   - what the game tells the player of their own doing (Device::tell_player: a link that
//     cannot open, where a screenshot went), the newest alone.
// Each goes when clicked, or after its time. Each notice, and the not-saving one, is written to
// the log once, when it is raised.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/ui_layout.hpp"

namespace rr {
class PreferenceStore;
}

namespace rr::app {

class UiBatch;

class PlayerNotices {
 public:
  enum class Kind { MovedAside, SavingAgain, SettingsFaults, Message };
  struct Notice {
    Kind kind;
    std::string text;
    double raised_at = 0;  // seconds
  };

  static constexpr double kShowSeconds = 30.0;
  static constexpr double kSavingAgainSeconds = 6.0;
  static constexpr double kMessageSeconds = 8.0;

  // The settings file had these faults (one line each, naming the file).
  void settings_faults(const std::vector<std::string>& problems, double now);
  // A sentence the game told the player (already in the log); it replaces the one before.
  void tell(std::string text, double now);
  // What the store says at `now` (seconds): raises, updates and retires the store's notices.
  void watch(const PreferenceStore& prefs, double now);
  // The notices showing, top first.
  const std::vector<Notice>& shown() const { return shown_; }

  // Draws the bands at the top of `area` on a window `height` pixels tall, and keeps where each
  // is for click().
  void draw(UiBatch& batch, const PixelRect& area, int height);
  // A press at (x, y) in drawable pixels: true when it fell on a notice, which then goes.
  bool click(float x, float y);

 private:
  void raise(Kind kind, std::string text, double now);
  void retire(Kind kind);
  Notice* find(Kind kind);

  std::vector<Notice> shown_;
  std::vector<PixelRect> bands_;  // of the last draw, one per shown notice
  bool moved_aside_seen_ = false;
  bool was_waiting_ = false;
  std::string logged_problem_;  // the not-saving cause last logged
};

// The moved-aside notice's text; empty when the store moved nothing aside.
std::string moved_aside_text(const PreferenceStore& prefs);

}  // namespace rr::app
