// A store shared with another copy of the game or another program, a log from another store,
// and rows that cannot be read: none of them may make, lose or silently change money.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "faulty_vfs.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "support/temp_dir.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Saving = PreferenceStore::Saving;

void pay(PreferenceStore& s, int32_t amount) {
  s.update([amount](PreferenceStore& p) {
    p.set_int("TotalEarning", p.get_int("TotalEarning") + amount);
  });
}
void buy(PreferenceStore& s, const std::string& car, int32_t price) {
  s.update([car, price](PreferenceStore& p) {
    if (p.get_int(car) != 0 || p.get_int("TotalEarning") < price) return;
    p.set_int("TotalEarning", p.get_int("TotalEarning") - price);
    p.set_int(car, 1);
  });
}

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

class SharedStore : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = PreferenceStore::open(path);
    ASSERT_TRUE(s);
    s->set_int("TotalEarning", 8000);
  }
  testing::TempDir dir;
  std::string path = (dir.path() / "prefs.sqlite").string();
};

// The second copy of the game runs without saving and saves, merged onto what the first copy
// stored, once the first has gone: the truck bought in one copy and the payout won in the
// other are both kept, and no money appears.
TEST_F(SharedStore, ASecondCopyWaitsAndMergesItsChangesOntoTheStoredValues) {
  auto first = PreferenceStore::open(path);
  ASSERT_EQ(first->saving(), Saving::Saved);
  std::string error;
  auto second = PreferenceStore::open(path, &error);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->saving(), Saving::Waiting);
  EXPECT_NE(second->problem().find("in use by another copy of the game"), std::string::npos)
      << second->problem();
  EXPECT_EQ(second->get_int("TotalEarning"), 8000) << "the second copy shows the progress";

  buy(*second, "Vehicle3", 8000);
  pay(*second, 1000);
  EXPECT_EQ(second->get_int("TotalEarning"), 1000);
  buy(*first, "Vehicle2", 8000);
  EXPECT_FALSE(second->retry()) << "the first copy still holds the store";
  first.reset();
  ASSERT_TRUE(second->retry()) << second->problem();
  // Replayed on the stored values: the truck was already gone with the money.
  EXPECT_EQ(second->get_int("TotalEarning"), 1000);
  EXPECT_EQ(second->get_int("Vehicle2"), 1);
  EXPECT_EQ(second->get_int("Vehicle3"), 0);
  second.reset();
  auto after = PreferenceStore::open(path);
  EXPECT_EQ(after->get_int("TotalEarning"), 1000);
  EXPECT_EQ(after->get_int("Vehicle2"), 1);
  EXPECT_EQ(after->get_int("Vehicle3"), 0);
}

// Another program holding the write lock makes a payout wait in memory, not vanish, and the
// main thread is not held for seconds per write.
TEST_F(SharedStore, APayoutWhileAnotherProgramHoldsTheLockIsWrittenWhenItLetsGo) {
  auto s = PreferenceStore::open(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(exec(other, "BEGIN EXCLUSIVE"), SQLITE_OK);
  pay(*s, 1200);
  EXPECT_EQ(s->saving(), Saving::Waiting);
  EXPECT_EQ(s->get_int("TotalEarning"), 9200);
  EXPECT_EQ(s->unsaved(), 1u);
  EXPECT_FALSE(s->retry());
  exec(other, "COMMIT");
  sqlite3_close(other);
  EXPECT_TRUE(s->retry()) << s->problem();
  EXPECT_EQ(s->saving(), Saving::Saved);
  s.reset();
  EXPECT_EQ(PreferenceStore::open(path)->get_int("TotalEarning"), 9200);
}

// Another program holding the file's lock for a long while: the frames that call retry_if_due
// never wait on it (the look at the lock runs on its own thread), and once the lock is let go
// the waiting payout is written.
TEST_F(SharedStore, RetriesUnderAHeldLockNeverWaitInTheFrame) {
  rr::testing::FaultyVfs vfs;
  auto s = PreferenceStore::open(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(exec(other, "BEGIN EXCLUSIVE"), SQLITE_OK);
  pay(*s, 1200);
  ASSERT_EQ(s->saving(), Saving::Waiting);
  vfs.count_sleeps();
  const auto until = std::chrono::steady_clock::now() + PreferenceStore::kRetryInterval +
                     std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) {
    s->retry_if_due();  // a frame
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  EXPECT_GT(vfs.sleeps_anywhere(), 0) << "the lock was looked at while it was held";
  EXPECT_EQ(vfs.sleeps_here(), 0) << "no frame waited on the lock";
  EXPECT_EQ(s->saving(), Saving::Waiting);
  exec(other, "COMMIT");
  sqlite3_close(other);
  EXPECT_TRUE(s->retry()) << s->problem();
  s.reset();
  EXPECT_EQ(PreferenceStore::open(path)->get_int("TotalEarning"), 9200);
}

// Two processes on one store at once, each buying a car and winning payouts: at the end the
// money is exactly the start plus every payout, the cars counted at their prices.
TEST_F(SharedStore, TwoProcessesOnOneStoreEndWithTheRightMoney) {
  constexpr int kPayouts = 15;
  constexpr int32_t kReward = 100, kPrice = 700;
  auto child = [&](const std::string& car, int ready, int go) {
    Log::set_stderr(false);
    auto s = PreferenceStore::open(path);
    if (!s) _exit(3);
    const bool waited = s->saving() == Saving::Waiting;
    if (write(ready, "r", 1) != 1) _exit(4);
    char byte;
    if (read(go, &byte, 1) != 1) _exit(5);
    buy(*s, car, kPrice);
    for (int i = 0; i < kPayouts; ++i) {
      pay(*s, kReward);
      s->retry_if_due();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The copy that waited saves once the other has gone.
    for (int i = 0; i < 500 && s->saving() != Saving::Saved; ++i) {
      s->retry();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    _exit(s->saving() != Saving::Saved ? 6 : waited ? 10 : 0);
  };
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t pids[2];
  const char* cars[2] = {"Vehicle2", "Vehicle3"};
  for (int i = 0; i < 2; ++i) {
    pids[i] = fork();
    ASSERT_GE(pids[i], 0);
    if (pids[i] == 0) child(cars[i], ready[1], go[0]);
  }
  char byte;
  for (int i = 0; i < 2; ++i) ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(write(go[1], "gg", 2), 2);  // both have the store open before either plays
  std::multiset<int> codes;
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    codes.insert(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  // One copy had the store, the other waited and saved after it.
  EXPECT_EQ(codes, (std::multiset<int>{0, 10}));
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
  auto s = PreferenceStore::open(path);
  int32_t money = s->get_int("TotalEarning");
  for (const char* car : cars) money += s->get_int(car) == 1 ? kPrice : 0;
  EXPECT_EQ(money, 8000 + 2 * kPayouts * kReward);
  EXPECT_EQ(s->get_int("Vehicle2") + s->get_int("Vehicle3"), 2) << "both purchases were kept";
}

// SQLite replays a log that fits the store's page size whoever wrote it; the store must not.
TEST_F(SharedStore, ALogFromAnotherStoreIsMovedAsideNotReplayed) {
  {
    auto s = PreferenceStore::open(path);
    s->set_int("Vehicle2", 1);
  }
  const std::string other = (dir.path() / "other.sqlite").string();
  auto o = PreferenceStore::open(other);
  o->set_int("TotalEarning", 999999);
  o->set_int("Vehicle2", 0);
  const std::string foreign_log = bytes_of(other + "-wal");
  ASSERT_FALSE(foreign_log.empty());
  {
    // What SQLite alone makes of it, on a copy: the other store's money.
    const std::string probe = (dir.path() / "probe.sqlite").string();
    fs::copy_file(path, probe);
    std::ofstream(probe + "-wal", std::ios::binary) << foreign_log;
    sqlite3* db = nullptr;
    sqlite3_open(probe.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'TotalEarning'", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 999999) << "SQLite did refuse this log by itself";
    sqlite3_finalize(q);
    sqlite3_close(db);
  }
  std::ofstream(path + "-wal", std::ios::binary) << foreign_log;
  const std::string store_bytes = bytes_of(path);
  std::string note;
  auto s = PreferenceStore::open(path, nullptr, &note);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->get_int("TotalEarning"), 8000);
  EXPECT_EQ(s->get_int("Vehicle2"), 1);
  EXPECT_NE(note.find("write-ahead log belongs to another store"), std::string::npos) << note;
  int logs = 0, copies = 0;
  for (auto& e : fs::directory_iterator(dir.path())) {
    std::string name = e.path().filename().string();
    if (name.find("prefs.sqlite.corrupt-") == std::string::npos) continue;
    if (name.ends_with("-wal")) {
      ++logs;
      EXPECT_EQ(bytes_of(e.path()), foreign_log);
    } else if (!name.ends_with("-shm")) {
      ++copies;
      EXPECT_EQ(bytes_of(e.path()), store_bytes);
    }
  }
  EXPECT_EQ(logs, 1);
  EXPECT_EQ(copies, 1);
}

// Another SQLite program's commit that leaves the header page alone (a row changed with a tool,
// its log left behind) is not the store's: every commit of the store stamps the header. The log
// goes aside with a copy of the store, and the store opens with what it holds itself.
TEST_F(SharedStore, ALogCommitWithoutTheHeaderPageIsMovedAsideNotReplayed) {
  {
    auto s = PreferenceStore::open(path);
    s->set_int("Vehicle2", 1);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
  ASSERT_EQ(exec(db, "UPDATE prefs SET value = 999999 WHERE key = 'TotalEarning'"), SQLITE_OK);
  ASSERT_EQ(exec(db, "UPDATE prefs SET value = 0 WHERE key = 'Vehicle2'"), SQLITE_OK);
  sqlite3_close(db);
  const std::string foreign_log = bytes_of(path + "-wal");
  ASSERT_FALSE(foreign_log.empty()) << "the other program's commits stayed in its log";
  std::string note;
  auto s = PreferenceStore::open(path, nullptr, &note);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->get_int("TotalEarning"), 8000);
  EXPECT_EQ(s->get_int("Vehicle2"), 1);
  EXPECT_NE(note.find("2 of 2 commits that the store did not write"), std::string::npos) << note;
  ASSERT_TRUE(s->moved_aside());
  EXPECT_TRUE(s->moved_aside()->only_log);
  EXPECT_EQ(bytes_of(s->moved_aside()->to), foreign_log);
}

// The store's own log, left by a run that ended without closing it, is replayed as ever.
TEST_F(SharedStore, TheStoresOwnLogIsReplayed) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto s = PreferenceStore::open(path);
    s->set_int("Vehicle3", 1);
    s->update([](PreferenceStore& p) { p.set_int("TotalEarning", p.get_int("TotalEarning") + 5); });
    std::_Exit(0);  // no close: the log stays as the run left it
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(fs::exists(path + "-wal"));
  std::string note;
  auto s = PreferenceStore::open(path, nullptr, &note);
  EXPECT_TRUE(note.empty()) << note;
  EXPECT_EQ(s->get_int("TotalEarning"), 8005);
  EXPECT_EQ(s->get_int("Vehicle3"), 1);
}

// A row that cannot be one of the store's values (changed by another program, a flipped bit) is
// damage of that row: the rest loads, a copy of the file as it was is kept beside it, the note
// names the value, and only that row leaves the store, so the next start opens it clean.
TEST_F(SharedStore, ARowThatCannotBeReadIsKeptInACopyAndNamed) {
  struct Case {
    const char* name;
    const char* sql;  // run on the closed store
    const char* bad_key;
  };
  const Case cases[] = {
      {"a blob value", "UPDATE prefs SET value = x'0102', sum = NULL WHERE key = 'Level'", "Level"},
      {"a changed value", "UPDATE prefs SET value = 12288 WHERE key = 'Level'", "Level"},
      {"an integer too wide", "UPDATE prefs SET value = 5000000000, sum = NULL WHERE key = 'Level'",
       "Level"},
      {"a changed balance", "UPDATE prefs SET value = 999999 WHERE key = 'TotalEarning'",
       "TotalEarning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    {
      auto s = PreferenceStore::open(path);
      s->set_int("TotalEarning", 8000);
      s->set_int("Level", 3);
      s->set_int("UnlockedLevel", 4);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(exec(db, c.sql), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    LogCapture log;
    std::string note;
    {
      auto s = PreferenceStore::open(path, nullptr, &note);
      ASSERT_TRUE(s);
      EXPECT_EQ(s->saving(), Saving::Saved);
      EXPECT_EQ(s->type_of(c.bad_key), PreferenceStore::Type::Missing);
      EXPECT_EQ(s->get_int("UnlockedLevel"), 4);
      if (c.bad_key != std::string("TotalEarning")) {
        EXPECT_EQ(s->get_int("TotalEarning"), 8000);
      }
      ASSERT_TRUE(s->moved_aside());
      const auto& moved = *s->moved_aside();
      EXPECT_EQ(moved.unreadable, std::vector<std::string>{c.bad_key});
      EXPECT_NE(note.find(std::string("\"") + c.bad_key + "\""), std::string::npos) << note;
      EXPECT_NE(note.find(moved.to), std::string::npos) << note;
      ASSERT_FALSE(moved.to.empty());
      // The copy is the file as it was: the damaged row still in it, as another program left it.
      sqlite3* copy = nullptr;
      ASSERT_EQ(sqlite3_open_v2(moved.to.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
      sqlite3_stmt* q = nullptr;
      ASSERT_EQ(
          sqlite3_prepare_v2(copy, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &q, nullptr),
          SQLITE_OK);
      sqlite3_bind_text(q, 1, c.bad_key, -1, SQLITE_STATIC);
      ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(q, 0), 1);
      sqlite3_finalize(q);
      sqlite3_close(copy);
      s->set_int("UnlockedLevel", 5);  // the store still saves
    }
    bool named = false;
    for (const std::string& line : log.lines())
      named = named || line.find(std::string("skipped \"") + c.bad_key + "\"") != std::string::npos;
    EXPECT_TRUE(named);
    note.clear();
    auto again = PreferenceStore::open(path, nullptr, &note);
    EXPECT_TRUE(note.empty()) << "the next start finds nothing more: " << note;
    EXPECT_FALSE(again->moved_aside());
    EXPECT_EQ(again->get_int("UnlockedLevel"), 5);
  }
}

// A lost last byte changes the value of the row stored at the end of the page without SQLite
// noticing; the check value notices, and no wrong value is read.
TEST_F(SharedStore, ALostLastByteNeverReadsAsAWrongValue) {
  {
    auto s = PreferenceStore::open(path);
    for (int i = 1; i <= 10; ++i) s->set_int("Vehicle" + std::to_string(i), i % 2);
    s->set_int("UnlockedLevel", 3);
  }
  // Everything into the store file, then its last byte gone.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  sqlite3_close(db);
  fs::resize_file(path, fs::file_size(path) - 1);
  auto s = PreferenceStore::open(path);
  ASSERT_TRUE(s);
  int kept = 0;
  for (const auto& [key, value] : s->all()) {
    ++kept;
    if (key == "TotalEarning") {
      EXPECT_EQ(value, PreferenceStore::Stored(int32_t{8000}));
    } else if (key == "UnlockedLevel") {
      EXPECT_EQ(value, PreferenceStore::Stored(int32_t{3}));
    } else if (key.starts_with("Vehicle")) {
      int n = std::stoi(key.substr(7));
      EXPECT_EQ(value, PreferenceStore::Stored(int32_t{n % 2})) << key;
    }
  }
  EXPECT_GE(kept, 11) << "more than the damaged row was dropped";
}

}  // namespace
}  // namespace rr
