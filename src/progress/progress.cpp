#include "progress/progress.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "progress/preference_keys.hpp"

namespace rr::progress {

namespace {

// The stored value of `key` moved into low ... high. One line per key and stored value, not per
// read: the garage reads the balance every frame.
int32_t within(const PreferenceStore& prefs, const std::string& key, int32_t low, int32_t high) {
  const int32_t stored = prefs.get_int(key);
  const int32_t read = std::clamp(stored, low, high);
  if (read != stored) {
    static std::set<std::pair<std::string, int32_t>> told;
    if (told.emplace(key, stored).second)
      Log::info("Preference \"" + key + "\" holds " + std::to_string(stored) + ", outside " +
                std::to_string(low) + " ... " + std::to_string(high) + "; read as " +
                std::to_string(read));
  }
  return read;
}

// Only a stored 1 owns a car. Anything else the game never writes (2, 7, -2) is not a half-owned
// car: it reads as 0, so the car is for sale at its price, with one log line per key and value.
int32_t owned_flag(const PreferenceStore& prefs, int garage_index) {
  const std::string key = keys::vehicle_key(garage_index);
  const int32_t stored = prefs.get_int(key);
  if (stored == 0 || stored == 1) return stored;
  static std::set<std::pair<std::string, int32_t>> told;
  if (told.emplace(key, stored).second)
    Log::info("Preference \"" + key + "\" holds " + std::to_string(stored) +
              ", neither 0 nor 1; read as 0");
  return 0;
}

int32_t saturated_sum(int32_t a, int32_t b) {
  int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t balance(const PreferenceStore& prefs) {
  return within(prefs, keys::kTotalEarning, 0, std::numeric_limits<int32_t>::max());
}

int32_t unlocked_level(const PreferenceStore& prefs) {
  // One past the last level once the last one is won.
  return within(prefs, keys::kUnlockedLevel, 0, kLevelCount);
}

int32_t level(const PreferenceStore& prefs) {
  return within(prefs, keys::kLevel, 0, kLevelCount - 1);
}

bool owns(const PreferenceStore& prefs, int garage_index) {
  if (garage_index < 0 || garage_index >= keys::kVehicleKeyCount) return false;
  return owned_flag(prefs, garage_index) == 1;
}

bool buy(PreferenceStore& prefs, int garage_index, int32_t price) {
  if (garage_index < 0 || garage_index >= keys::kVehicleKeyCount || price < 0) return false;
  if (owns(prefs, garage_index) || balance(prefs) < price) return false;
  // Replayed on the stored values when the store had to wait: captures by value only.
  prefs.update([garage_index, price](PreferenceStore& s) {
    if (owned_flag(s, garage_index) != 0 || balance(s) < price) return;
    s.set_int(keys::kTotalEarning, balance(s) - price);
    s.set_int(keys::vehicle_key(garage_index), 1);
  });
  return owns(prefs, garage_index);
}

void pay_for_level(PreferenceStore& prefs, int32_t level_played, int32_t amount) {
  prefs.update([level_played, amount](PreferenceStore& s) {
    const int32_t unlocked = unlocked_level(s);
    if (unlocked == level_played) s.set_int(keys::kUnlockedLevel, saturated_sum(unlocked, 1));
    s.set_int(keys::kTotalEarning, saturated_sum(balance(s), amount));
  });
}

}  // namespace rr::progress
