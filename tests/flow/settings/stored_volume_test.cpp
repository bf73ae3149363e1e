/*
 * Checks how one preference key is turned into a volume: a missing key gives full volume, an
 * integer is read as an on/off index and a float as the volume itself.
 */
#include "flow/settings/stored_volume.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/preference_store.hpp"

namespace rr {
namespace {

TEST(StoredVolume, EachWayTheSettingCanBeStoredGivesTheVolumeItMeans) {
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> write;
    float volume;
  };
  const Case cases[] = {
      {"never set (a fresh install)", [](PreferenceStore&) {}, 1.0f},
      {"switched on", [](PreferenceStore& p) { p.set_int("Sound", 0); }, 1.0f},
      {"switched off", [](PreferenceStore& p) { p.set_int("Sound", 1); }, 0.0f},
      {"an on/off index neither 0 nor 1", [](PreferenceStore& p) { p.set_int("Sound", 4); }, 1.0f},
      {"slider at half", [](PreferenceStore& p) { p.set_float("Sound", 0.5f); }, 0.5f},
      {"slider at zero", [](PreferenceStore& p) { p.set_float("Sound", 0.0f); }, 0.0f},
      {"slider, then switched off",
       [](PreferenceStore& p) {
         // The later write replaces the value together with its type, so the 0.7 is gone and index
         // 1 decides.
         p.set_float("Sound", 0.7f);
         p.set_int("Sound", 1);
       },
       0.0f},
      {"switched off, then slider",
       [](PreferenceStore& p) {
         p.set_int("Sound", 1);
         p.set_float("Sound", 0.25f);
       },
       0.25f},
  };
  for (const Case& c : cases) {
    // A new store for each case keeps an earlier write from deciding a later result.
    PreferenceStore prefs;
    c.write(prefs);
    EXPECT_FLOAT_EQ(stored_volume(prefs, "Sound"), c.volume) << c.what;
  }
}

}  // namespace
}  // namespace rr
