/*
 * Checks how progress is read from and written to a preference store. Balance and level numbers
 * are brought into their legal range on reading, while a car counts as owned only when its key
 * holds exactly 1. Purchases and payouts compute from those corrected values and write back only
 * when they change something. The tests build their own stores, so the only thing they share is
 * the process-wide memory of which log lines were already written.
 */
#include "progress/progress.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "progress/preference_keys.hpp"

namespace rr {
namespace {

// Stored values the game never writes read as the nearest value it does, with a log line, and
// stay stored as they are. The line is written once per key and value in a process, so the
// values here are ones no other test stores.
TEST(ProgressReads, OutOfRangeValuesReadAsTheNearestLegalOne) {
  struct Case {
    const char* key;
    int32_t stored;
    std::function<int32_t(const PreferenceStore&)> read;
    int32_t read_as;
  };
  // Cars are numbered from 0 but their keys from 1, so car 1 is stored under "Vehicle2".
  auto owned2 = [](const PreferenceStore& p) { return int32_t{progress::owns(p, 1)}; };
  const Case cases[] = {
      {keys::kTotalEarning, -3817, progress::balance, 0},
      {keys::kTotalEarning, INT32_MIN + 1, progress::balance, 0},
      {keys::kTotalEarning, 12345, progress::balance, 12345},
      {keys::kUnlockedLevel, -13, progress::unlocked_level, 0},
      {keys::kUnlockedLevel, INT32_MAX - 1, progress::unlocked_level, 10},
      {keys::kUnlockedLevel, 10, progress::unlocked_level, 10},
      {keys::kLevel, 58, progress::level, 9},
      {keys::kLevel, -3, progress::level, 0},
      {"Vehicle2", 7, owned2, 0},
      {"Vehicle2", 2, owned2, 0},
      {"Vehicle2", INT32_MAX, owned2, 0},
      {"Vehicle2", -2, owned2, 0},
      {"Vehicle2", 1, owned2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    PreferenceStore prefs;
    prefs.set_int(c.key, c.stored);
    LogCapture log;
    EXPECT_EQ(c.read(prefs), c.read_as);
    // The second read finds the log line already written and must still give the corrected value.
    EXPECT_EQ(c.read(prefs), c.read_as);
    EXPECT_EQ(prefs.get_int(c.key), c.stored) << "the stored value stays as it is";
    // Legal values such as 12345 are read unchanged, and for those the log must hold no such line.
    const bool outside = c.read_as != c.stored;
    bool told = false;
    for (const std::string& line : log.lines())
      told = told || line.find(std::string("\"") + c.key + "\" holds " +
                               std::to_string(c.stored)) != std::string::npos;
    EXPECT_EQ(told, outside);
  }
}

TEST(ProgressChanges, PurchaseAndPayoutWorkOnTheNearestLegalValues) {
  PreferenceStore prefs;
  prefs.set_int(keys::kTotalEarning, -3800);
  EXPECT_FALSE(progress::buy(prefs, 2, 100));
  EXPECT_EQ(prefs.get_int(keys::kTotalEarning), -3800) << "a refused purchase writes nothing";
  progress::pay_for_level(prefs, 0, 1000);
  // The payout starts from the corrected balance of 0, not from -3800, so the result is 1000 and
  // not -2800.
  EXPECT_EQ(prefs.get_int(keys::kTotalEarning), 1000);
  EXPECT_EQ(prefs.get_int(keys::kUnlockedLevel), 1);
  EXPECT_TRUE(progress::buy(prefs, 2, 1000));
  EXPECT_EQ(prefs.get_int(keys::kTotalEarning), 0);
  // The price is 0, so the refusal cannot come from a lack of money.
  EXPECT_FALSE(progress::buy(prefs, 2, 0)) << "an owned car is not bought again";

  prefs.set_int(keys::kTotalEarning, INT32_MAX - 5);
  prefs.set_int(keys::kUnlockedLevel, INT32_MAX);
  // The plain sum would pass INT32_MAX by 995, so the balance has to stop at the maximum instead
  // of wrapping to a negative number.
  progress::pay_for_level(prefs, 9, 1000);
  EXPECT_EQ(prefs.get_int(keys::kTotalEarning), INT32_MAX);
  EXPECT_EQ(prefs.get_int(keys::kUnlockedLevel), INT32_MAX) << "replaying unlocks nothing";
  // The balance is at its maximum here, so only the car number can be the reason; valid ones run
  // from 0 to 9.
  EXPECT_FALSE(progress::buy(prefs, 10, 1)) << "only ten garage places";

  // A key the game never wrote (7) neither owns the car nor keeps it off sale.
  prefs.set_int(keys::kTotalEarning, 500);
  prefs.set_int("Vehicle4", 7);
  EXPECT_FALSE(progress::owns(prefs, 3));
  EXPECT_EQ(prefs.get_int("Vehicle4"), 7) << "left as it is until the game writes it";
  EXPECT_TRUE(progress::buy(prefs, 3, 500));
  EXPECT_EQ(prefs.get_int("Vehicle4"), 1);
  EXPECT_EQ(prefs.get_int(keys::kTotalEarning), 0);
  EXPECT_FALSE(progress::buy(prefs, -1, 1));
}

}  // namespace
}  // namespace rr
