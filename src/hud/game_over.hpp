// The game-over screen's controller: shows the completion or the crash panel from the stored
// outcome, pays a random 3000..3999 bonus on completion and types it out, and leads back to a
// match or to the menu.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class GameOver : public ComponentOf<GameOver> {
 public:
  static constexpr const char* kTypeName = "GameOver";
  static void describe(TypeBuilder<GameOver>& t);

  // The last level index: Next stays off from here on, since no level follows it.
  static constexpr int32_t kLastLevel = 9;
  static constexpr int32_t kBonusLow = 3000;
  static constexpr int32_t kBonusHigh = 4000;  // excluded
  static constexpr float kTypingStart = 1.0f;

  ObjectRef crash;
  ObjectRef levelComplete;
  ObjectRef loading;
  ObjectRef nextButton;   // a Button and a BubbleFast pulse
  ObjectRef restart;      // a BubbleFast pulse
  Ref<Text> EarningText;  // carries a Typing
  int32_t totalEarning = 0;
  int32_t levelpref = 0;
  Ref<AudioSource> source;       // enabled after a crash
  Ref<AudioSource> musicSource;  // enabled after a completed level

  void NextBtnFun();
  void RestartBtnFun();
  void HomeBtnFun();
  void RateUs(std::string rateus);

  void awake() override;
  void start() override;
  void update() override;

 private:
  void show_completion();
  void show_crash();
  void type_earning(const std::string& text);
  void show_loading();
  // A level follows "Level" and is unlocked: Next may select it.
  bool next_level_open() const;
  void set_next_available(bool on);
};

}  // namespace rr
