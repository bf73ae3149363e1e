// The banner the window shows while the preference store cannot save: the player is told that
// progress is not being saved, and why, for as long as it lasts.
#pragma once

#include <string>

namespace rr {
class PreferenceStore;
}

namespace rr::app {

class UiBatch;

// The notice's text; empty while the store saves (or keeps values in memory by choice).
std::string save_notice_text(const PreferenceStore& prefs);

void draw_save_notice(const PreferenceStore& prefs, UiBatch& batch, int width, int height);

}  // namespace rr::app
