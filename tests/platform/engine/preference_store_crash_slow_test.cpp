// A buyer process is killed at random moments while it buys and sells cars in transactions; after
// every kill the reopened store must hold exactly the money it started with, counting the prices
// of the cars it owns.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "support/temp_dir.hpp"

namespace rr {
namespace {

constexpr int32_t kStartBalance = 5000;
constexpr std::array<int32_t, 9> kPrices = {300, 450, 700, 900, 1200, 1500, 1750, 2000, 2600};
constexpr int kRounds = 1000;

std::string vehicle_key(size_t car) {
  return "Vehicle" + std::to_string(car + 2);
}

int32_t money_in(const PreferenceStore& s) {
  int32_t total = s.get_int("TotalEarning");
  for (size_t car = 0; car < kPrices.size(); ++car)
    if (s.get_int(vehicle_key(car)) == 1) total += kPrices[car];
  return total;
}

// The child's life: buy an affordable locked car or sell an owned one, each as one transaction
// with a pause between its writes, until it is killed. After its first trade it writes one byte
// to `ready`. Never returns.
[[noreturn]] void trade_until_killed(const std::string& path, unsigned seed, int ready) {
  Log::set_stderr(false);
  auto store = PreferenceStore::open(path);
  if (!store) _exit(3);
  std::mt19937 rng(seed);
  bool told = false;
  for (;;) {
    size_t car = rng() % kPrices.size();
    int32_t balance = store->get_int("TotalEarning");
    bool owned = store->get_int(vehicle_key(car)) == 1;
    if (!owned && balance < kPrices[car]) continue;
    PreferenceStore::Transaction t(*store);
    store->set_int("TotalEarning", owned ? balance + kPrices[car] : balance - kPrices[car]);
    if (rng() % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
    store->set_int(vehicle_key(car), owned ? 0 : 1);
    store->set_int("Trades", store->get_int("Trades") + 1);
    if (!t.commit()) _exit(4);
    if (!told && write(ready, "r", 1) != 1) _exit(5);
    told = true;
  }
}

TEST(PreferenceStoreCrash, KilledBuyerNeverLosesOrMakesMoney) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "prefs.sqlite").string();
  {
    auto s = PreferenceStore::open(path);
    ASSERT_TRUE(s);
    s->set_int("TotalEarning", kStartBalance);
  }
  const unsigned seed = 20240611;
  std::mt19937 rng(seed);
  int idle_rounds = 0;  // rounds killed before a single trade was committed
  int32_t last_trades = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
      close(ready[0]);
      trade_until_killed(path, seed + static_cast<unsigned>(round), ready[1]);
    }
    close(ready[1]);
    if (round % 8 == 0) {
      // Now and then while it opens the store or makes its first commit, which waits for the
      // new log file to reach the disk.
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
    } else {
      char byte = 0;
      ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the buyer died before its first trade";
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 6000));
    }
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer stopped by itself with code "
                                     << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    std::string note;
    auto s = PreferenceStore::open(path, nullptr, &note);
    ASSERT_TRUE(s) << "round " << round;
    ASSERT_TRUE(note.empty()) << "round " << round << ": " << note;
    ASSERT_EQ(money_in(*s), kStartBalance) << "round " << round << ", seed " << seed;
    ASSERT_GE(s->get_int("TotalEarning"), 0);
    if (s->get_int("Trades") == last_trades) ++idle_rounds;
    last_trades = s->get_int("Trades");
  }
  // The buyer must really have traded between kills, or the test proved nothing.
  EXPECT_LE(idle_rounds, kRounds / 8 + 1);
  EXPECT_GT(last_trades, 2 * kRounds);
  std::printf("%d trades in %d rounds, %d rounds without a trade\n", last_trades, kRounds,
              idle_rounds);
}

}  // namespace
}  // namespace rr
