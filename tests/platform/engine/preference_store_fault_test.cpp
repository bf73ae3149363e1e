// The store's file fails one call, or every call from one on, at every step of a purchase and a
// payout, with the codes a desktop sees (no space, I/O error, no permission, locked). After each
// fault the player still has what was won in memory, and after a restart the file holds the
// money it should: nothing made, nothing lost, nothing moved aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "faulty_vfs.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "support/temp_dir.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;
using testing::FaultyVfs;

constexpr int32_t kStart = 5000, kPrice = 1200, kReward = 1000;

// The garage's purchase and the level payout, as read-modify-writes on the stored values.
void buy(PreferenceStore& s) {
  s.update([](PreferenceStore& p) {
    if (p.get_int("Vehicle3") != 0 || p.get_int("TotalEarning") < kPrice) return;
    p.set_int("TotalEarning", p.get_int("TotalEarning") - kPrice);
    p.set_int("Vehicle3", 1);
  });
}
void pay(PreferenceStore& s) {
  s.update([](PreferenceStore& p) {
    if (p.get_int("UnlockedLevel") == 0) p.set_int("UnlockedLevel", 1);
    p.set_int("TotalEarning", p.get_int("TotalEarning") + kReward);
  });
}
int32_t money(const PreferenceStore& s) {
  return s.get_int("TotalEarning") + (s.get_int("Vehicle3") == 1 ? kPrice : 0);
}

int moved_aside(const fs::path& folder) {
  int n = 0;
  for (auto& e : fs::directory_iterator(folder))
    n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

struct Tally {
  int faults = 0, restarts = 0, anomalies = 0, moved = 0;
};

// One run: a store with kStart, then with the fault armed: open, buy, pay, close (the fault
// cleared before the close unless `lasting_past_exit`), then a restart without faults.
void run_once(FaultyVfs& vfs, int nth, int code, bool lasting, bool lasting_past_exit,
              unsigned kinds, Tally* tally, bool* fired) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "prefs.sqlite").string();
  {
    auto s = PreferenceStore::open(path);
    ASSERT_TRUE(s);
    s->set_int("TotalEarning", kStart);
  }
  vfs.arm(nth, code, lasting, kinds);
  {
    auto s = PreferenceStore::open(path);
    ASSERT_TRUE(s) << "open refused at call " << nth;
    const int32_t shown = s->get_int("TotalEarning");
    buy(*s);
    pay(*s);
    // The player keeps in this run what was won, saved or not.
    EXPECT_EQ(money(*s), (shown == kStart ? kStart : shown) + kReward) << "call " << nth;
    if (!lasting_past_exit) vfs.disarm();
    *fired = vfs.injected() > 0;
  }
  vfs.disarm();
  tally->faults += vfs.injected();
  ++tally->restarts;
  auto s = PreferenceStore::open(path);
  ASSERT_TRUE(s);
  const int32_t expected = kStart + kReward;
  bool right = lasting_past_exit ? (money(*s) == kStart && s->get_int("UnlockedLevel") == 0) ||
                                       (money(*s) == expected && s->get_int("UnlockedLevel") == 1)
                                 : money(*s) == expected && s->get_int("UnlockedLevel") == 1;
  if (!right) ++tally->anomalies;
  EXPECT_TRUE(right) << "call " << nth << " code " << code << ": money " << money(*s) << ", level "
                     << s->get_int("UnlockedLevel");
  EXPECT_GE(s->get_int("TotalEarning"), 0);
  int moved = moved_aside(dir.path());
  tally->moved += moved;
  EXPECT_EQ(moved, 0) << "call " << nth << " code " << code;
}

TEST(PreferenceStoreFaults, EveryFailedCallOfAPurchaseAndAPayoutKeepsTheMoney) {
  Log::set_stderr(std::getenv("RR_STORE_LOG") != nullptr);
  // A folder in memory where there is one: the sweep makes hundreds of stores.
  const char* old_tmp = std::getenv("TEST_TMPDIR");
  const std::string kept_tmp = old_tmp ? old_tmp : "";
  if (std::filesystem::is_directory("/dev/shm")) setenv("TEST_TMPDIR", "/dev/shm", 1);
  FaultyVfs vfs;
  Tally tally;
  struct Mode {
    const char* name;
    bool lasting, past_exit;
  };
  const Mode modes[] = {
      {"one call fails", false, false},
      {"fails until the close", true, false},
      {"fails past the close", true, true},
  };
  // Each code where a desktop meets it. A lock another process keeps on the shared index makes
  // SQLite itself wait seconds before it gives up, so busy stands for the file locks.
  struct Code {
    int code;
    unsigned kinds;
  };
  const Code codes[] = {
      {SQLITE_FULL, FaultyVfs::kWrite | FaultyVfs::kTruncate | FaultyVfs::kSync | FaultyVfs::kOpen},
      {SQLITE_IOERR, FaultyVfs::kAll},
      {SQLITE_PERM, FaultyVfs::kAll},
      {SQLITE_BUSY, FaultyVfs::kLock},
  };
  int steps = 0;
  for (const Mode& m : modes) {
    for (const Code& c : codes) {
      const int code = c.code;
      SCOPED_TRACE(std::string(m.name) + ", code " + std::to_string(code));
      bool fired = true;
      int nth = 1;
      for (; fired && nth < 2000; ++nth) {
        run_once(vfs, nth, code, m.lasting, m.past_exit, c.kinds, &tally, &fired);
        if (::testing::Test::HasFatalFailure()) return;
      }
      steps = std::max(steps, nth - 2);
      ASSERT_LT(nth, 2000) << "the sweep never reached the end of the run";
    }
  }
  // The sweep must really have covered the run's calls, or it proved nothing.
  EXPECT_GT(steps, 20);
  EXPECT_EQ(tally.anomalies, 0);
  EXPECT_EQ(tally.moved, 0);
  std::printf(
      "%d calls per run, %d faults injected, %d restarts, %d money anomalies, %d stores moved "
      "aside\n",
      steps, tally.faults, tally.restarts, tally.anomalies, tally.moved);
  Log::set_stderr(true);
  if (old_tmp)
    setenv("TEST_TMPDIR", kept_tmp.c_str(), 1);
  else
    unsetenv("TEST_TMPDIR");
}

}  // namespace
}  // namespace rr
