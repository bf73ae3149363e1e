/*
 * Exercises PreferenceStore from outside: what it writes, reopens, converts, rolls back and does
 * with files it cannot use. The file fixture owns a temporary folder and a path inside it. Tests
 * there write through one store, destroy it, then open a second one, so values must come from disk
 * and not from memory. The transaction suite runs the same bodies against a file and against a
 * memory store. Helpers further down plant damaged or foreign files at the path, and where the raw
 * file matters the tests look at it through their own SQLite connection or byte by byte.
 */
#include "platform/engine/preference_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/preference_store_file.hpp"
#include "support/temp_dir.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Type = PreferenceStore::Type;
using testing::TempDir;

// Reads in binary so that NUL bytes and line ends compare exactly. A file that cannot be opened
// gives an empty string, the same as an empty file, so existence has to be checked separately.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The two folders above the database do not exist when a test starts, so a test that calls open()
// first also relies on the store creating them. Tests that plant a raw file create the parent
// folder themselves.
class PreferenceStoreFile : public ::testing::Test {
 protected:
  // Records a failure with the store's own error text but still hands back the null pointer, so
  // callers that go on to use the store assert on it first. A null note means the caller does not
  // want the message about a moved file.
  std::unique_ptr<PreferenceStore> open(std::string* note = nullptr) {
    std::string error;
    auto s = PreferenceStore::open(path, &error, note);
    EXPECT_NE(s, nullptr) << error;
    return s;
  }
  // Declared before path because path is built from it, and members are initialised in declaration
  // order.
  TempDir dir;
  std::string path = (dir.path() / "nested" / "folder" / "prefs.sqlite").string();
};

// ---------------------------------------------------------------- persistence

struct Entry {
  std::string key;
  PreferenceStore::Stored value;
};

TEST_F(PreferenceStoreFile, EveryTypeSurvivesReopenUnderItsExactKey) {
  // The braces name the stored type explicitly: int32_t, float or string. The odd text has an
  // explicit length because a plain C string would stop at its embedded NUL; its 30 bytes are 29
  // written characters plus the literal's closing NUL, so a value ending in NUL is covered too.
  const std::vector<Entry> entries = {
      {"TotalEarning", int32_t{4200}},
      {"Min", int32_t{INT32_MIN}},
      {"Max", int32_t{INT32_MAX}},
      {"Sound", 0.3f},
      {"Tiny", 1.0e-30f},
      {"GameOver", std::string("LevelComplete")},
      {"Empty", std::string()},
      {"Odd text", std::string("it's \"quoted\"\n\xc3\xa9 and a \0 byte", 30)},
      {"'); DROP TABLE prefs; --", int32_t{7}},
      {"", std::string("empty key")},
      {"level", int32_t{1}},  // keys are case-sensitive: differs from "Level"
      {"Level", int32_t{2}},
  };
  {
    // This store lives in an inner scope and is closed before the second open, which makes the
    // checks below read what the file kept.
    auto s = open();
    ASSERT_TRUE(s);
    for (const auto& e : entries) {
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The lambda is compiled once for each alternative of the variant. The constexpr tests
            // discard the setters that do not fit, which would otherwise have to compile with,
            // say, a string passed to set_int.
            if constexpr (std::is_same_v<V, int32_t>) s->set_int(e.key, v);
            if constexpr (std::is_same_v<V, float>) s->set_float(e.key, v);
            if constexpr (std::is_same_v<V, std::string>) s->set_string(e.key, v);
          },
          e.value);
    }
    s->set_int("Overwritten", 1);
    s->set_string("Overwritten", "now text");
  }
  auto s = open();
  ASSERT_TRUE(s);
  for (const auto& e : entries) {
    auto it = s->all().find(e.key);
    ASSERT_NE(it, s->all().end()) << "missing key: " << e.key;
    // Comparing variants compares the held type as well as the value, so an int that came back as
    // an equal float fails. Floats are compared exactly, without a tolerance.
    EXPECT_EQ(it->second, e.value) << "key: " << e.key;
  }
  EXPECT_EQ(s->type_of("Overwritten"), Type::Text);
  EXPECT_EQ(s->get_string("Overwritten"), "now text");
  // Twelve entries plus Overwritten make 13. Keys merged by case, or a second row left by the
  // change from int to text, would give another count.
  EXPECT_EQ(s->all().size(), entries.size() + 1);
}

// Kept out of the table above because NaN is not equal to itself, so an equality check could not
// pass. SQLite also turns a NaN bound as a double into NULL, which makes the type check after
// reopening worth having.
TEST_F(PreferenceStoreFile, NonFiniteFloatsSurviveReopen) {
  {
    auto s = open();
    s->set_float("nan", std::nanf(""));
    s->set_float("inf", INFINITY);
  }
  auto s = open();
  EXPECT_TRUE(std::isnan(s->get_float("nan")));
  EXPECT_EQ(s->type_of("nan"), Type::Float);
  EXPECT_EQ(s->get_float("inf"), INFINITY);
}

TEST_F(PreferenceStoreFile, WritesAreCommittedBeforeTheCallReturns) {
  auto s = open();
  s->set_int("TotalEarning", 150);
  s->set_float("Music", 0.75f);
  // A second connection sees the rows while the store is still open: nothing waits for a flush.
  sqlite3* db = nullptr;
  // The store's own connection stays open here. Closing it first would hide a write that reached
  // the file only at shutdown.
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = 'TotalEarning'", -1,
                               &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "int");
  EXPECT_EQ(sqlite3_column_int(q, 1), 150);
  // The statement is finalized before q is reused, and again before sqlite3_close, which refuses
  // to close a connection that still has statements.
  sqlite3_finalize(q);
  std::string mode;
  // Write-ahead logging is recorded in the database file, so this separate connection reports the
  // mode that the store set.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
  sqlite3_finalize(q);
  sqlite3_close(db);
}

// The listener is told once per write or transaction that reached the file, and the file holds
// that write when it is told (a copy taken then is complete).
TEST_F(PreferenceStoreFile, CommitListenerHearsEachWriteThatReachedTheFile) {
  auto s = open();
  std::vector<int> on_file;  // "TotalEarning" as the file holds it at each call
  // The listener reads through a connection of its own, so it records committed data and not the
  // store's memory. It runs inside the store's write call, and on_file outlives the writes that
  // trigger it.
  s->set_commit_listener([&] {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'TotalEarning'", -1, &q,
                                 nullptr),
              SQLITE_OK);
    // A missing row is recorded as -1, which none of the writes below uses, so it cannot pass for
    // a real value.
    on_file.push_back(sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1);
    sqlite3_finalize(q);
    sqlite3_close(db);
  });
  s->set_int("TotalEarning", 100);
  EXPECT_EQ(on_file, (std::vector<int>{100}));
  {
    PreferenceStore::Transaction outer(*s);
    s->set_int("TotalEarning", 40);
    {
      PreferenceStore::Transaction inner(*s);
      s->set_int("Vehicle2", 1);
      EXPECT_TRUE(inner.commit());
    }
    // Still one entry, from the write of 100: neither the write of 40 nor the inner commit may
    // notify while the outer transaction is open.
    EXPECT_EQ(on_file.size(), 1u) << "told before the outermost commit";
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(on_file, (std::vector<int>{100, 40}));
  {
    // Leaving the scope without commit() rolls back. The 7 must neither reach the listener nor
    // stay in memory, so the value falls back to 40.
    PreferenceStore::Transaction dropped(*s);
    s->set_int("TotalEarning", 7);
  }
  EXPECT_EQ(on_file, (std::vector<int>{100, 40})) << "told of a rolled-back transaction";
  EXPECT_EQ(s->get_int("TotalEarning"), 40);
}

// Covers both a direct write and a committed transaction. The commit still reports success, so its
// true result does not mean that a file was written.
TEST(PreferenceStoreMemory, CommitListenerIsNeverToldWithoutAFile) {
  PreferenceStore s;
  int calls = 0;
  s.set_commit_listener([&] { ++calls; });
  s.set_int("TotalEarning", 5);
  PreferenceStore::Transaction t(s);
  s.set_int("Level", 2);
  EXPECT_TRUE(t.commit());
  EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------- reads

// Each read is made twice, with the usual default and with another one, so that a read which
// falls back to its default is told apart from one that converts the stored value.
struct CrossRead {
  const char* name;
  std::function<void(PreferenceStore&)> write;
  std::optional<int32_t> as_int;  // nullopt: the read yields its default
  std::optional<float> as_float;
  std::optional<std::string> as_text;
};

// Numbers convert into each other, text does not convert at all. As a float, 16777217 (2^24 + 1)
// becomes 16777216, the nearest value a float can hold. 3.0e9 lies above the int32 maximum of
// 2147483647, so reading it as an int gives the default and not a clamped number.
TEST(PreferenceStoreReads, CrossTypeAndMissingReads) {
  const auto none = std::nullopt;
  const std::vector<CrossRead> cases = {
      {"missing", [](PreferenceStore&) {}, none, none, none},
      {"int", [](PreferenceStore& s) { s.set_int("k", 7); }, 7, 7.0f, none},
      {"negative int", [](PreferenceStore& s) { s.set_int("k", -3); }, -3, -3.0f, none},
      {"large int as float", [](PreferenceStore& s) { s.set_int("k", 16777217); }, 16777217,
       16777216.0f, none},
      {"float truncates", [](PreferenceStore& s) { s.set_float("k", 2.9f); }, 2, 2.9f, none},
      {"float truncates toward zero", [](PreferenceStore& s) { s.set_float("k", -2.9f); }, -2,
       -2.9f, none},
      {"small float reads as int 0", [](PreferenceStore& s) { s.set_float("k", 0.25f); }, 0, 0.25f,
       none},
      {"float beyond int range", [](PreferenceStore& s) { s.set_float("k", 3.0e9f); }, none, 3.0e9f,
       none},
      {"infinite float as int", [](PreferenceStore& s) { s.set_float("k", -INFINITY); }, none,
       -INFINITY, none},
      {"numeric text", [](PreferenceStore& s) { s.set_string("k", "12"); }, none, none, "12"},
      {"int after float", [](PreferenceStore& s) { s.set_float("k", 0.5f), s.set_int("k", 1); }, 1,
       1.0f, none},
      {"text after int", [](PreferenceStore& s) { s.set_int("k", 1), s.set_string("k", "a"); },
       none, none, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore s;
    c.write(s);
    EXPECT_EQ(s.get_int("k"), c.as_int.value_or(0));
    // The second default settles what the first cannot. For a stored 0.25 both int reads give 0,
    // which shows a conversion; for 3.0e9 they give 0 and 99, which shows the fallback.
    EXPECT_EQ(s.get_int("k", 99), c.as_int.value_or(99));
    EXPECT_EQ(s.get_float("k"), c.as_float.value_or(0.0f));
    EXPECT_EQ(s.get_float("k", 9.5f), c.as_float.value_or(9.5f));
    EXPECT_EQ(s.get_string("k"), c.as_text.value_or(""));
    EXPECT_EQ(s.get_string("k", "fb"), c.as_text.value_or("fb"));
  }
}

// ---------------------------------------------------------------- transactions

// The same transaction rules hold with and without a file behind the store.
class PreferenceStoreTransactions : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { reopen(); }
  void reopen() {
    // The old store is destroyed before the file is opened again, so two stores never hold it at
    // once. The memory store is created once and kept, since it has nothing to reload from.
    store.reset();
    if (GetParam())
      store = PreferenceStore::open((dir.path() / "prefs.sqlite").string());
    else if (!memory)
      memory = std::make_unique<PreferenceStore>();
    ASSERT_TRUE(GetParam() ? store != nullptr : memory != nullptr);
  }
  // In the file case a reference from here dies at the next reopen(), because the store object is
  // replaced. Fetch it again after after_restart() instead of keeping an older one.
  PreferenceStore& s() { return GetParam() ? *store : *memory; }
  // What a later run sees: the file reopened, or the same memory store.
  PreferenceStore& after_restart() {
    if (GetParam()) reopen();
    return s();
  }
  // Makes a purchase out of two writes that must stand or fall together. With 1000 to start with,
  // a commit leaves 700 and Vehicle2 at 1; without one, the transaction's destructor undoes both.
  void buy(bool commit) {
    PreferenceStore::Transaction t(s());
    s().set_int("TotalEarning", s().get_int("TotalEarning") - 300);
    s().set_int("Vehicle2", 1);
    if (commit) {
      EXPECT_TRUE(t.commit());
    }
  }
  // Declared first and so destroyed last: the store closes its file while the folder object still
  // exists.
  TempDir dir;
  std::unique_ptr<PreferenceStore> store;
  std::unique_ptr<PreferenceStore> memory;
};

TEST_P(PreferenceStoreTransactions, CommitKeepsEveryWrite) {
  s().set_int("TotalEarning", 1000);
  buy(true);
  PreferenceStore& later = after_restart();
  EXPECT_EQ(later.get_int("TotalEarning"), 700);
  EXPECT_EQ(later.get_int("Vehicle2"), 1);
}

TEST_P(PreferenceStoreTransactions, RollbackRestoresMemoryAndFile) {
  s().set_int("TotalEarning", 1000);
  buy(false);
  EXPECT_EQ(s().get_int("TotalEarning"), 1000);
  // Checks the type because get_int would return 0 for a key that was removed and for one wrongly
  // left behind holding 0.
  EXPECT_EQ(s().type_of("Vehicle2"), Type::Missing);
  PreferenceStore& later = after_restart();
  EXPECT_EQ(later.get_int("TotalEarning"), 1000);
  EXPECT_EQ(later.type_of("Vehicle2"), Type::Missing);
  // The store goes on working after a rollback.
  later.set_int("Vehicle3", 1);
  EXPECT_EQ(after_restart().get_int("Vehicle3"), 1);
}

// Two writes of different types hit one key inside the transaction. Rollback has to return to the
// float 0.5 from before it began, not to the int 1 that the second write replaced.
TEST_P(PreferenceStoreTransactions, RollbackRestoresTheTypeAndValueBeforeTheFirstWrite) {
  s().set_float("Sound", 0.5f);
  {
    PreferenceStore::Transaction t(s());
    s().set_int("Sound", 1);
    s().set_string("Sound", "x");
  }
  EXPECT_EQ(s().type_of("Sound"), Type::Float);
  EXPECT_EQ(after_restart().get_float("Sound"), 0.5f);
}

struct Nesting {
  const char* name;
  bool inner_commits;
  bool outer_commits;
  // True just where both levels commit. It is also the expected result of the outer commit.
  bool kept;
};

TEST_P(PreferenceStoreTransactions, NestedTransactionsFoldIntoTheOutermost) {
  const Nesting cases[] = {
      {"both commit", true, true, true},
      {"outer rolls back", true, false, false},
      {"inner rolls back", false, true, false},
      {"both roll back", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so both keys are reset to 0 here, outside a transaction.
    // Otherwise the 1s kept by the first case would show up in the later ones.
    s().set_int("a", 0);
    s().set_int("b", 0);
    bool outer_result = false;
    {
      PreferenceStore::Transaction outer(s());
      s().set_int("a", 1);
      {
        PreferenceStore::Transaction inner(s());
        s().set_int("b", 1);
        // An inner commit reports true even in the case where the outer transaction then rolls
        // back, so that result alone does not mean the write is kept.
        if (c.inner_commits) {
          EXPECT_TRUE(inner.commit());
        }
      }
      if (c.outer_commits) outer_result = outer.commit();
    }
    // When the inner transaction rolled back, outer.commit() itself must return false and drop the
    // outer write to a as well. When the outer never commits, the flag simply keeps its initial
    // false.
    EXPECT_EQ(outer_result, c.kept);
    PreferenceStore& later = after_restart();
    EXPECT_EQ(later.get_int("a"), c.kept ? 1 : 0);
    EXPECT_EQ(later.get_int("b"), c.kept ? 1 : 0);
  }
}

// The refused second call must not disturb the first: the 5 is still there after a restart.
TEST_P(PreferenceStoreTransactions, CommitTwiceIsRefused) {
  PreferenceStore::Transaction t(s());
  s().set_int("a", 5);
  EXPECT_TRUE(t.commit());
  EXPECT_FALSE(t.commit());
  EXPECT_EQ(after_restart().get_int("a"), 5);
}

// The parameter selects the backing, false for memory and true for a file. The lambda puts that
// word into the test name, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Backing, PreferenceStoreTransactions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// ---------------------------------------------------------------- damaged files

struct Damage {
  const char* name;
  // Leaves something unusable at `path`; returns the bytes expected in the moved-aside copy.
  std::function<std::optional<std::string>(const std::string& path)> make;
};

// Returns void because a gtest ASSERT leaves its function with a plain return. The helpers that
// return bytes call this one instead of asserting themselves.
void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// Produces 38 + 200 * 8 = 1638 bytes, longer than SQLite's 100-byte file header but without the
// text that such a header begins with.
std::optional<std::string> garbage(const std::string& path) {
  std::string bytes = "these are not the bytes of a database\n";
  for (int i = 0; i < 200; ++i) bytes += "garbage ";
  write_file(path, bytes);
  return bytes;
}

std::optional<std::string> damaged_page(const std::string& path) {
  {
    auto s = PreferenceStore::open(path);
    for (int i = 0; i < 400; ++i) s->set_string("key" + std::to_string(i), std::string(40, 'v'));
  }
  // Read after the store above has closed, when SQLite normally folds the write-ahead log back
  // into the main file. The 400 values of 40 characters alone come to 16000 bytes, above the 12288
  // that the damage below needs.
  std::string bytes = read_file(path);
  if (bytes.size() < 3 * 4096) return std::nullopt;
  // Overwrites one byte in seven from offset 4096 up to 12288. The first 4096 bytes, file header
  // included, stay whole, so the file still looks like a database but has broken content.
  for (size_t i = 4096; i < 3 * 4096; i += 7) bytes[i] = static_cast<char>(0xA5);
  write_file(path, bytes);
  return bytes;
}

// The table has the store's name but other columns, name and score in place of key, type and
// value. A check of the table name alone would take this file for a store.
std::optional<std::string> foreign_table(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('x', 1)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return read_file(path);
}

// Makes the database path itself a folder. There are no bytes to compare, so the caller checks
// what kind of thing is there instead.
std::optional<std::string> directory(const std::string& path) {
  fs::create_directories(path);
  return std::nullopt;
}

// Another program's SQLite database, with its own application id or with none.
std::optional<std::string> database_of(const std::string& path, const char* id_sql) {
  // The connection is closed before the file is read back, so the returned bytes are the finished
  // file that later comparisons rely on.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, id_sql, nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  return read_file(path);
}
std::optional<std::string> marked_database(const std::string& path) {
  return database_of(path, "PRAGMA application_id = 1234");
}
std::optional<std::string> unmarked_database(const std::string& path) {
  return database_of(path, "");
}

// A run that ends without closing its store (a killed process, a page reloaded): it reads the
// level the store holds, saves it one higher and leaves its rows and marks in the write-ahead
// log, the file's own header without them. Returns the level it read.
int32_t run_left_open(const std::string& path) {
  // The store is opened in a forked child so that it can end abruptly without affecting the test
  // process. The failure checks are EXPECT and not ASSERT because this function returns a value.
  const pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    auto s = PreferenceStore::open(path);
    const int32_t level = s->get_int("Level");
    s->set_int("Level", level + 1);
    // _Exit skips destructors, so the store is never closed and its log is not folded in; it also
    // keeps the child from running on through the test. The exit status carries the answer: a
    // level of 2 saves 3 and exits with 2, levels are capped at 100, and 101 means the store was
    // not saving.
    std::_Exit(s->saving() == PreferenceStore::Saving::Saved ? std::min(level, 100) : 101);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 100);
  EXPECT_TRUE(fs::exists(path + "-wal"));
  EXPECT_EQ(store_file::read_header(path).application_id, 0u) << "the marks must be in the log";
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
std::optional<std::string> store_left_open(const std::string& path) {
  run_left_open(path);
  return std::nullopt;
}

// Opening a FIFO for reading normally blocks until a writer appears, so code that opened this path
// like an ordinary file would hang the test and not just fail it.
std::optional<std::string> fifo(const std::string& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  return std::nullopt;
}

// A store from before the file header carried the game's mark (application id 0, the game's own
// table) is the game's: it opens with its values, twice in a row (the check of such a file once
// freed its statement twice, which broke the second start of a browser page).
TEST_F(PreferenceStoreFile, StoreWithoutTheMarkOpensWithItsValues) {
  // The temporary store is destroyed at the end of this statement, so the raw connection below
  // finds the file closed.
  open()->set_int("Level", 3);
  for (int run = 0; run < 2; ++run) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Done before each run, so that both opens meet an unmarked file whatever the previous one
    // wrote to the header.
    sqlite3_exec(db, "PRAGMA application_id = 0", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto s = open();
    ASSERT_TRUE(s) << "run " << run;
    EXPECT_EQ(s->get_int("Level"), 3) << "run " << run;
  }
}

// Runs that each end without closing the store, as a page's reloads do, each find what the one
// before saved.
TEST_F(PreferenceStoreFile, RunsLeavingTheStoreOpenKeepWhatEachSaved) {
  fs::create_directories(fs::path(path).parent_path());
  // The three runs read 0, 1 and 2 and each saves one more, which leaves 3 for the store opened
  // afterwards. A run that lost the log of the one before would read a lower level.
  for (int32_t run = 0; run < 3; ++run) EXPECT_EQ(run_left_open(path), run);
  auto s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->saving(), PreferenceStore::Saving::Saved);
  EXPECT_EQ(s->get_int("Level"), 3);
}

// Only a file SQLite reports as no database or as malformed is moved aside; the rows that can
// still be read are carried into the fresh store.
TEST_F(PreferenceStoreFile, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const Damage cases[] = {
      {"not a database", garbage},
      {"damaged page", damaged_page},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the whole folder, copies moved aside by the previous case included, so that each case
    // starts with just the file it plants.
    fs::remove_all(dir.path());
    fs::create_directories(fs::path(path).parent_path());
    std::optional<std::string> bytes = c.make(path);
    ASSERT_TRUE(bytes) << "store file too small";

    LogCapture log;
    std::string note;
    auto s = open(&note);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->saving(), PreferenceStore::Saving::Saved);
    // What was carried over is exactly what was written, never a damaged value.
    for (const auto& [key, value] : s->all())
      EXPECT_EQ(value, PreferenceStore::Stored(std::string(40, 'v'))) << key;
    EXPECT_NE(note.find("moved it to " + path + ".corrupt-"), std::string::npos) << note;
    EXPECT_TRUE(log.contains(note));

    // Cuts the new file's name out of the message: from the path up to the next blank. This relies
    // on the path itself containing no blank.
    const std::string aside = note.substr(note.find(path + ".corrupt-"));
    const std::string aside_path = aside.substr(0, aside.find(' '));
    EXPECT_TRUE(fs::exists(aside_path)) << aside_path;
    EXPECT_EQ(read_file(aside_path), *bytes) << "the moved copy must be untouched";

    // Writes to the replacement, closes it and opens it again. The second open must be an ordinary
    // one: no note, and the value in place.
    s->set_int("FirstTimeInGame", 1);
    s.reset();
    std::string second_note;
    auto again = open(&second_note);
    EXPECT_TRUE(second_note.empty()) << "the fresh store must not be moved aside again";
    EXPECT_EQ(again->get_int("FirstTimeInGame"), 1);
  }
}

// A file that is not damaged but is not the game's store, or cannot be opened at all, is left
// exactly as it is; the store keeps values in memory and says why.
TEST_F(PreferenceStoreFile, AForeignOrUnopenableFileIsLeftAsItIs) {
  const Damage cases[] = {
      {"someone else's table", foreign_table},
      {"a folder in its place", directory},
      {"another program's database", marked_database},
      {"another program's database without an id", unmarked_database},
      {"a FIFO in its place", fifo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(fs::path(path).parent_path());
    std::optional<std::string> bytes = c.make(path);
    std::string note, error;
    // The store is expected even though the file is unusable. Refusal shows in the Waiting state
    // and in a problem text that names the path, while the note stays empty because nothing was
    // moved.
    auto s = PreferenceStore::open(path, &error, &note);
    ASSERT_TRUE(s);
    EXPECT_TRUE(note.empty()) << note;
    EXPECT_EQ(s->saving(), PreferenceStore::Saving::Waiting);
    EXPECT_NE(s->problem().find(path), std::string::npos) << s->problem();
    s->set_int("TotalEarning", 40);
    EXPECT_EQ(s->get_int("TotalEarning"), 40);
    // Closed before the file is examined, so that something written at shutdown would be caught as
    // well.
    s.reset();
    if (bytes) {
      EXPECT_EQ(read_file(path), *bytes);
    } else {
      // For the folder and the FIFO, which have no bytes to compare, it is enough that something
      // other than a regular file is still there.
      EXPECT_TRUE(fs::exists(path) && !fs::is_regular_file(path));
    }
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
      EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos) << e.path();
  }
}

// What the demo and the scenario driver look at before they use a file they were given: a file
// that cannot be read is said as such (with its cause), never as someone else's file.
TEST_F(PreferenceStoreFile, CheckFileTellsNothingOursForeignAndUnreadableApart) {
  using Kind = PreferenceStore::FileKind;
  struct Case {
    const char* name;
    std::function<std::optional<std::string>(const std::string&)> make;
    Kind kind;
    // Compared exactly. It is empty for the kinds that could be determined and gives the reason
    // where the file is Unreadable.
    const char* cause;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) { return std::nullopt; }, Kind::Nothing, ""},
      {"empty",
       [](const std::string& p) {
         // A file of zero bytes counts as nothing being there, the same as a missing one.
         write_file(p, "");
         return std::nullopt;
       },
       Kind::Nothing, ""},
      {"a store",
       [](const std::string& p) {
         PreferenceStore::open(p)->set_int("Level", 1);
         return std::nullopt;
       },
       Kind::Store, ""},
      {"a store left open by its run", store_left_open, Kind::Store, ""},
      {"garbage", garbage, Kind::NotAStore, ""},
      {"another program's database", marked_database, Kind::Foreign, ""},
      {"an unmarked database", unmarked_database, Kind::Foreign, ""},
      {"a folder", directory, Kind::Unreadable, "is a folder"},
      {"a FIFO", fifo, Kind::Unreadable, "is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(fs::path(path).parent_path());
    c.make(path);
    const PreferenceStore::FileCheck check = PreferenceStore::check_file(path);
    EXPECT_EQ(check.kind, c.kind);
    EXPECT_EQ(check.cause, c.cause);
  }
  // A file its reader may not read: checked by a process without root's pass, as a player runs.
  fs::remove_all(dir.path());
  fs::create_directories(fs::path(path).parent_path());
  garbage(path);
  ::chmod(path.c_str(), 0);
  ::chmod(dir.path().c_str(), 0755);
  // The file has lost its permission bits, while the temporary folder was opened to other users so
  // that the child can still reach it after changing its identity.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root ignores permission bits, so a child running as root gives that up first. The group goes
    // before the user, because after setuid the process may no longer change its group. Exit
    // status 3 means the switch failed, 1 a wrong answer and 0 the expected one.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
    const PreferenceStore::FileCheck check = PreferenceStore::check_file(path);
    std::_Exit(check.kind == Kind::Unreadable && check.cause == "Permission denied" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable file reads as Unreadable, Permission denied";
}

// Matches the companion files SQLite keeps beside a database, so that a journal lying next to a
// moved copy is not counted as a copy.
bool is_journal(const fs::path& p) {
  std::string n = p.filename().string();
  return n.ends_with("-wal") || n.ends_with("-shm") || n.ends_with("-journal");
}

// Collects contents and not names, since the ending of a moved file's name is not predictable
// here. A multiset keeps two copies with equal contents apart.
std::multiset<std::string> moved_copies(const fs::path& folder) {
  std::multiset<std::string> out;
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-") && !is_journal(e.path()))
      out.insert(read_file(e.path()));
  return out;
}

TEST_F(PreferenceStoreFile, AnEarlierMovedCopyIsNeverOverwritten) {
  // Two damaged files in a row, usually within the same second: both copies must remain.
  fs::create_directories(fs::path(path).parent_path());
  std::string first = *garbage(path);
  ASSERT_TRUE(open());
  // Removes the fresh store that the first open left at the path, so the second damaged file takes
  // its place.
  fs::remove(path);
  write_file(path, "a second damaged file");
  ASSERT_TRUE(open());
  EXPECT_EQ(moved_copies(fs::path(path).parent_path()),
            (std::multiset<std::string>{first, "a second damaged file"}));
}

// A regular file stands where a parent folder would have to be, so the path cannot be created.
// Here open returns null with an error, unlike the case of a foreign file, where it returns a
// store that works in memory.
TEST_F(PreferenceStoreFile, OpenFailsCleanlyWhereNoFolderCanBeMade) {
  write_file((dir.path() / "file").string(), "x");
  std::string error;
  auto s = PreferenceStore::open((dir.path() / "file" / "sub" / "prefs.sqlite").string(), &error);
  EXPECT_EQ(s, nullptr);
  EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
}

// ---------------------------------------------------------------- default location

struct PathCase {
  const char* name;
  // nullopt unsets the variable and an empty string sets it to nothing. The two are kept apart
  // because the override must treat both alike.
  std::optional<std::string> prefs_dir, xdg, home;
  std::string expected;
};

// Changes an environment variable for the length of a scope, so that a test neither depends on the
// user's settings nor leaks its own into later tests.
class EnvVar {
 public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copies the old value at once, since the pointer from getenv may become invalid when the
    // variable is changed below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    // A variable that did not exist before is removed again and not left empty, a difference other
    // code can see.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Keeps the pointer and not a copy, so the name must outlive the object. The string literals
  // passed below do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PreferenceStorePath, FollowsTheOverrideThenTheUserDataFolder) {
  const PathCase cases[] = {
      {"override wins", "/tmp/rr", "/data", "/home/u", "/tmp/rr/prefs.sqlite"},
      {"xdg data home", std::nullopt, "/data", "/home/u", "/data/railyard-rumble/prefs.sqlite"},
      {"relative xdg is ignored", std::nullopt, "rel/data", "/home/u",
       "/home/u/.local/share/railyard-rumble/prefs.sqlite"},
      {"home fallback", std::nullopt, std::nullopt, "/home/u",
       "/home/u/.local/share/railyard-rumble/prefs.sqlite"},
      {"empty override is unset", "", std::nullopt, "/home/u",
       "/home/u/.local/share/railyard-rumble/prefs.sqlite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The three guards last for one iteration and restore the environment before the next case.
    // With rel/data, which is not an absolute path, the result comes from HOME; with the override
    // set to /tmp/rr, the file lies directly in that folder, without the subfolder the other
    // locations get.
    EnvVar a("RR_PREFS_DIR", c.prefs_dir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(default_prefs_path(), c.expected);
  }
}

}  // namespace
}  // namespace rr
