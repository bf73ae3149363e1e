// The player's progress as the screens read and change it: the balance, the unlocked level, the
// level to play and the owned cars. Reads give the nearest value the game itself ever writes
// (balance from 0, "UnlockedLevel" 0 ... 10, "Level" 0 ... 9), and a car is owned only when its
// key holds exactly 1 (any other value reads as 0: for sale), with one log line per stored value
// that was outside; the stored value stays as it is until the game writes that key. Buying and
// paying out are read-modify-writes on the stored values, made inside the store's write transaction
// (PreferenceStore::update), so that nothing is lost or counted twice when the store had to wait
// for its file.
#pragma once

#include <cstdint>

namespace rr {
class PreferenceStore;
}

namespace rr::progress {

inline constexpr int32_t kLevelCount = 10;

int32_t balance(const PreferenceStore& prefs);
int32_t unlocked_level(const PreferenceStore& prefs);
int32_t level(const PreferenceStore& prefs);
// Whether the garage car at `garage_index` (0 ... 9) is owned; any other index is not.
bool owns(const PreferenceStore& prefs, int garage_index);

// Buys the car at `garage_index` for `price` when it is not owned and the balance covers the
// price: the balance goes down by the price and the car is owned, together. Returns whether
// the car is owned afterwards because of this purchase.
bool buy(PreferenceStore& prefs, int garage_index, int32_t price);

// The payout of a won level: `amount` added to the balance (saturating), and the next level
// unlocked when `level_played` is the highest unlocked one, together.
void pay_for_level(PreferenceStore& prefs, int32_t level_played, int32_t amount);

}  // namespace rr::progress
