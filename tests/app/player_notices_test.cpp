#include "app/ui/player_notices.hpp"

#include "app/ui/save_notice.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/gl_fixture.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/faulty_vfs.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "progress/progress.hpp"
#include "scenes/game_setup.hpp"
#include "support/temp_dir.hpp"

namespace rr::app {
namespace {

namespace fs = std::filesystem;
using Kind = PlayerNotices::Kind;

struct QuietLog {
  QuietLog() { Log::set_stderr(false); }
  ~QuietLog() { Log::set_stderr(true); }
};

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A store with some progress in it, as an earlier run of the game left it.
void earlier_run(const fs::path& store) {
  auto prefs = PreferenceStore::open(store.string());
  ASSERT_TRUE(prefs);
  prefs->set_int("TotalEarning", 4200);
  prefs->set_int("UnlockedLevel", 3);
}

// Whether this process is refused writes by a folder's permissions (root is not).
bool permissions_bind(const fs::path& dir) {
  return ::access(dir.c_str(), W_OK) != 0;
}

// What the game does at start with the store at `store`, and what the window then shows.
struct Start {
  Engine engine;
  PlayerNotices notices;
  void boot(const fs::path& store) {
    GameOptions o;
    o.boot = false;
    o.ads = AdsMode::None;
    o.prefs_path = store.string();
    start_game(engine, o);
    notices.watch(engine.prefs(), 0);
  }
  const PlayerNotices::Notice* shown(Kind kind) const {
    for (const auto& n : notices.shown())
      if (n.kind == kind) return &n;
    return nullptr;
  }
  // What the window shows of the store at start: the not-saving strip's text, or the notice.
  std::string told(std::optional<Kind> kind) {
    if (!kind) return save_notice_text(engine.prefs());
    const auto* n = shown(*kind);
    return n ? n->text : "";
  }
};

// Each way the store can let the player down at start raises its notice, which names the file
// and the cause; the progress already earned is there to play with, and nothing was deleted.
TEST(PlayerNotices, each_store_fault_at_start_is_told_on_screen_with_the_file_and_the_cause) {
  QuietLog quiet;
  struct Case {
    const char* name;
    // Sets the store's folder up (after an earlier run wrote it) and returns what must stay
    // alive while the game starts.
    std::function<std::shared_ptr<void>(const fs::path& dir, const fs::path& store)> prepare;
    std::optional<Kind> kind;       // unset: the not-saving strip
    std::vector<std::string> says;  // beside the store's path
    bool earnings_kept;             // the earlier run's money is there to play with
  };
  const Case cases[] = {
      {"damaged store",
       [](const fs::path&, const fs::path& store) {
         std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
         return std::shared_ptr<void>();
       },
       Kind::MovedAside,
       {"damaged", "Nothing was deleted", ".corrupt-"},
       false},
      {"balance changed by another program",
       [](const fs::path&, const fs::path& store) {
         sqlite3* db = nullptr;
         sqlite3_open(store.c_str(), &db);
         sqlite3_exec(db, "UPDATE prefs SET value = 999999 WHERE key = 'TotalEarning'", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
         return std::shared_ptr<void>();
       },
       Kind::MovedAside,
       {"\"TotalEarning\"", "could not be read", "Nothing was deleted", ".corrupt-"},
       false},
      {"store held by another copy",
       [](const fs::path&, const fs::path& store) {
         return std::shared_ptr<void>(PreferenceStore::open(store.string()));
       },
       std::nullopt,
       {"in use by another copy", "kept until the game can save it"},
       true},
      {"read-only folder",
       [](const fs::path& dir, const fs::path&) -> std::shared_ptr<void> {
         ::chmod(dir.c_str(), 0555);
         auto restore =
             std::shared_ptr<void>(nullptr, [d = dir](void*) { ::chmod(d.c_str(), 0755); });
         if (permissions_bind(dir)) return restore;
         // Root passes any folder's permissions: the file system then answers every write as
         // SQLite's does under a read-only folder.
         auto vfs = std::make_shared<rr::testing::FaultyVfs>();
         vfs->arm(1, SQLITE_READONLY, true,
                  rr::testing::FaultyVfs::kWrite | rr::testing::FaultyVfs::kTruncate);
         return std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(restore,
                                                                                          vfs);
       },
       std::nullopt,
       {"Progress is not being saved"},
       true},
      {"full disk",
       [](const fs::path&, const fs::path&) -> std::shared_ptr<void> {
         auto vfs = std::make_shared<rr::testing::FaultyVfs>();
         vfs->arm(1, SQLITE_FULL, true, rr::testing::FaultyVfs::kWrite);
         return vfs;
       },
       std::nullopt,
       {"full", "kept until the game can save it"},
       true},
      {"failing disk",
       [](const fs::path&, const fs::path&) -> std::shared_ptr<void> {
         auto vfs = std::make_shared<rr::testing::FaultyVfs>();
         vfs->arm(1, SQLITE_IOERR_WRITE, true, rr::testing::FaultyVfs::kWrite);
         return vfs;
       },
       std::nullopt,
       {"I/O error", "kept until the game can save it"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rr::testing::TempDir tmp;
    fs::path dir = tmp.path() / "railyard-rumble";
    fs::create_directories(dir);
    fs::path store = dir / "prefs.sqlite";
    earlier_run(store);
    std::string before = read_all(store);
    Start start;
    {
      auto held = c.prepare(dir, store);
      before = read_all(store);
      start.boot(store);
      // One thing is told: the strip or a notice, never both.
      EXPECT_EQ(start.notices.shown().size(), c.kind ? 1u : 0u);
      EXPECT_EQ(save_notice_text(start.engine.prefs()).empty(), c.kind.has_value());
      std::string text = start.told(c.kind);
      EXPECT_NE(text.find(store.string()), std::string::npos) << text;
      for (const std::string& part : c.says)
        EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
      EXPECT_EQ(start.engine.prefs().get_int("TotalEarning"), c.earnings_kept ? 4200 : 0);
    }
    if (c.kind) {
      // The old file is where the notice says, byte for byte.
      const auto& moved = start.engine.prefs().moved_aside();
      ASSERT_TRUE(moved);
      EXPECT_EQ(read_all(moved->to), before);
      EXPECT_NE(start.told(c.kind).find(moved->to), std::string::npos);
    } else {
      // Once the cause has gone, the store saves again, the player is told so, and what was
      // earned while it waited reaches the file.
      start.engine.prefs().set_int("TotalEarning", 4300);
      EXPECT_TRUE(start.engine.prefs().retry());
      start.notices.watch(start.engine.prefs(), 1);
      EXPECT_EQ(save_notice_text(start.engine.prefs()), "");
      ASSERT_TRUE(start.shown(Kind::SavingAgain));
      EXPECT_EQ(PreferenceStore::open(store.string())->get_int("TotalEarning"), 4300);
    }
  }
}

// A file that fails in the middle of play: the payout of a won level holds, the strip says what
// failed, and once the file takes writes again the payout is saved and the player told so.
TEST(PlayerNotices, a_save_failing_during_play_is_told_and_the_payout_saved_afterwards) {
  QuietLog quiet;
  struct Case {
    const char* name;
    int code;
    unsigned calls;  // which file calls fail
    const char* says;
  };
  using V = rr::testing::FaultyVfs;
  const Case cases[] = {
      {"full disk", SQLITE_FULL, V::kWrite, "full"},
      {"I/O error", SQLITE_IOERR_WRITE, V::kAll, "I/O error"},
      {"no permission", SQLITE_PERM, V::kAll, "permission"},
      {"read-only", SQLITE_READONLY, V::kAll, "readonly"},
      // Not through the file system: another program holds the write lock for real.
      {"locked by another program", SQLITE_BUSY, 0, "locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rr::testing::TempDir tmp;
    fs::path store = tmp.path() / "prefs.sqlite";
    earlier_run(store);
    // The file system the store is opened on, failing only from the payout on.
    rr::testing::FaultyVfs vfs;
    Start start;
    start.boot(store);
    PreferenceStore& prefs = start.engine.prefs();
    ASSERT_EQ(prefs.saving(), PreferenceStore::Saving::Saved);
    const int32_t before = progress::balance(prefs);
    sqlite3* other = nullptr;
    if (c.code == SQLITE_BUSY) {
      ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
      vfs.arm(1, c.code, true, c.calls);
    }
    progress::pay_for_level(prefs, 0, 250);
    start.notices.watch(prefs, 1);
    std::string strip = save_notice_text(prefs);
    EXPECT_NE(strip.find(store.string()), std::string::npos) << strip;
    EXPECT_NE(strip.find(c.says), std::string::npos) << strip;
    EXPECT_EQ(progress::balance(prefs), before + 250) << "the payout holds in the game";
    vfs.disarm();
    sqlite3_close(other);  // rolls its transaction back and lets go of the lock
    EXPECT_TRUE(prefs.retry());
    start.notices.watch(prefs, 2);
    EXPECT_EQ(save_notice_text(prefs), "");
    EXPECT_TRUE(start.shown(Kind::SavingAgain));
    EXPECT_EQ(progress::balance(*PreferenceStore::open(store.string())), before + 250);
  }
}

TEST(PlayerNotices, a_store_that_cannot_be_opened_at_all_says_progress_lasts_this_run_only) {
  QuietLog quiet;
  rr::testing::TempDir tmp;
  fs::path in_the_way = tmp.path() / "railyard-rumble";
  std::ofstream(in_the_way) << "a file where the folder should be";
  Start start;
  start.boot(in_the_way / "prefs.sqlite");
  std::string text = save_notice_text(start.engine.prefs());
  EXPECT_NE(text.find(in_the_way.string()), std::string::npos) << text;
  EXPECT_NE(text.find("until the game closes"), std::string::npos) << text;
  EXPECT_EQ(read_all(in_the_way), "a file where the folder should be");
}

// Which notices go with time, and that each is logged once, the not-saving one too.
TEST(PlayerNotices, passing_notices_go_with_time_and_each_is_logged_once) {
  QuietLog quiet;
  LogCapture log;
  auto waiting = PreferenceStore::unopened("/nowhere/prefs.sqlite", "no folder");
  PlayerNotices n;
  n.settings_faults({"/cfg/settings.toml:3:1: expected a number", "/cfg/settings.toml:4:1: x"}, 0);
  n.watch(*waiting, 0);
  ASSERT_EQ(n.shown().size(), 1u);
  EXPECT_NE(n.shown()[0].text.find("settings.toml:3:1: expected a number (and 1 more)"),
            std::string::npos)
      << n.shown()[0].text;
  n.watch(*waiting, 1);
  int logged = 0, not_saving = 0;
  for (const std::string& line : log.lines()) {
    logged += line.rfind("notice: ", 0) == 0;
    not_saving += line.rfind("notice: Progress is not being saved: no folder", 0) == 0;
  }
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(not_saving, 1);
  n.watch(*waiting, PlayerNotices::kShowSeconds - 1);
  EXPECT_EQ(n.shown().size(), 1u);
  n.watch(*waiting, PlayerNotices::kShowSeconds + 1);
  EXPECT_TRUE(n.shown().empty());
  EXPECT_FALSE(n.click(1, 1)) << "nothing drawn, nothing to click";
}

// What the game tells the player (a link without an address, where a screenshot went) shows
// alone, the newest replacing the one before, beside the store's notices, and goes after a while.
TEST(PlayerNotices, a_told_sentence_replaces_the_last_and_goes_with_time) {
  QuietLog quiet;
  auto waiting = PreferenceStore::unopened("/nowhere/prefs.sqlite", "no folder");
  PlayerNotices n;
  n.settings_faults({"/cfg/settings.toml:3:1: expected a number"}, 0);
  n.tell("No web address is set up for the game's store page in this copy of the game.", 1);
  n.tell("Screenshot saved to /pics/railyard-rumble-2027-01-04-00-00-00.png", 2);
  ASSERT_EQ(n.shown().size(), 2u);
  EXPECT_EQ(n.shown()[1].kind, PlayerNotices::Kind::Message);
  EXPECT_EQ(n.shown()[1].text, "Screenshot saved to /pics/railyard-rumble-2027-01-04-00-00-00.png");
  n.watch(*waiting, 2 + PlayerNotices::kMessageSeconds - 0.5);
  EXPECT_EQ(n.shown().size(), 2u);
  n.watch(*waiting, 2 + PlayerNotices::kMessageSeconds + 0.5);
  ASSERT_EQ(n.shown().size(), 1u);
  EXPECT_EQ(n.shown()[0].kind, PlayerNotices::Kind::SettingsFaults);
}

class PlayerNoticesOnScreen : public rr::app::testing::GlTest {
 protected:
  void TearDown() override { view_->set_overlay({}); }
  rr::app::testing::Rgb band_colour(PlayerNotices& notices) {
    view_->set_overlay([&](UiBatch& batch, int w, int h) {
      notices.draw(batch, {0, 0, static_cast<float>(w), static_cast<float>(h)}, h);
    });
    Engine engine;
    Image8 img = draw(engine, 1280, 720);
    return rr::app::testing::mean(img, 40, 16, 400, 20);
  }
};

// The bands are drawn over the window's top, and a click on one closes it.
TEST_F(PlayerNoticesOnScreen, a_notice_shows_at_the_top_and_a_click_closes_it) {
  QuietLog quiet;
  PlayerNotices notices;
  auto apart = [](rr::app::testing::Rgb a, rr::app::testing::Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  rr::app::testing::Rgb empty = band_colour(notices);
  notices.settings_faults({"/cfg/settings.toml:2:7: expected true or false"}, 0);
  rr::app::testing::Rgb amber = band_colour(notices);
  EXPECT_GT(apart(amber, empty), 90) << "no notice drawn at the top";
  EXPECT_GT(amber.r, amber.b + 60) << amber.r << " " << amber.g << " " << amber.b;
  EXPECT_TRUE(notices.click(100, 30));
  EXPECT_TRUE(notices.shown().empty());
  EXPECT_LT(apart(band_colour(notices), empty), 10) << "the closed notice is still drawn";

  EXPECT_FALSE(notices.click(100, 30)) << "a closed notice takes no press";
}

}  // namespace
}  // namespace rr::app
