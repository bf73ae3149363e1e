// The banner the window shows while the preference store cannot save: the player is told that
// progress is not being saved, and why, for as long as it lasts. It has its own strip at the top
// of the game's area, as a banner ad does, so it never lies over a text or control of a screen.
#pragma once

#include <string>

#include "app/ui/ui_layout.hpp"

namespace rr {
class PreferenceStore;
}

namespace rr::app {

class UiBatch;

// The notice's text; empty while the store saves (or keeps values in memory by choice).
std::string save_notice_text(const PreferenceStore& prefs);

// The strip the notice takes at the top of `area` on a window `height` pixels tall; of no
// height while there is no notice.
PixelRect save_notice_strip(const PreferenceStore& prefs, const PixelRect& area, int height);
// What of `area` is left to the screens' UI below the notice.
PixelRect below_save_notice(const PreferenceStore& prefs, const PixelRect& area, int height);

// Where the notice is drawn inside its strip: its band, the box of its text and the text's size.
struct SaveNoticeLook {
  PixelRect band, text;
  float px = 0;
};
SaveNoticeLook save_notice_look(const PreferenceStore& prefs, const PixelRect& area, int height);

void draw_save_notice(const PreferenceStore& prefs, UiBatch& batch, const PixelRect& area,
                      int height);

}  // namespace rr::app
