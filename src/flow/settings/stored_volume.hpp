// The volume a match plays a source at, from the stored "Sound" or "Music": the on/off choice
// stores an integer (0 on, 1 off), the slider a float volume. A fresh install has neither and
// plays at full volume.
#pragma once

#include <string_view>

namespace rr {

class PreferenceStore;

// Missing: 1.0. Integer 1: 0.0 (off); any other integer: 1.0 (on). Float: as stored.
float stored_volume(const PreferenceStore& prefs, std::string_view key);

}  // namespace rr
