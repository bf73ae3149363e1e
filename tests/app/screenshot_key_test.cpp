// F12's screenshot: the window's frame as a PNG in the screenshot folder, a fresh name each time,
// and the player told where it went or why it could not be saved.
#include "app/screenshot_key.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/platform/user_dirs.hpp"
#include "gl_fixture.hpp"
#include "support/temp_dir.hpp"

namespace rr::app::testing {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotKey, names_are_dated_and_never_overwrite_an_earlier_one) {
  rr::testing::TempDir dir;
  std::time_t when = 1799020800;  // a fixed moment; the name follows the local time
  std::string first = screenshot_path(dir.path().string(), when);
  EXPECT_EQ(fs::path(first).parent_path(), dir.path());
  EXPECT_EQ(fs::path(first).filename().string().rfind("railyard-rumble-20", 0), 0u) << first;
  EXPECT_EQ(fs::path(first).extension(), ".png");
  std::ofstream(first) << "x";
  std::string second = screenshot_path(dir.path().string(), when);
  EXPECT_NE(second, first);
  EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
}

// The pictures folder of user-dirs.dirs, else the state folder; a pictures folder that is the home
// folder itself means none.
TEST(ScreenshotKey, the_folder_is_the_pictures_folder_else_the_state_folder) {
  rr::testing::TempDir dir;
  struct Env {
    const char* name;
    std::string old;
    bool had;
    Env(const char* n, const std::string& v) : name(n) {
      const char* o = std::getenv(n);
      had = o != nullptr;
      if (o) old = o;
      setenv(n, v.c_str(), 1);
    }
    ~Env() { had ? setenv(name, old.c_str(), 1) : unsetenv(name); }
  };
  Env home("HOME", dir.path().string());
  Env config("XDG_CONFIG_HOME", (dir.path() / "cfg").string());
  Env state("XDG_STATE_HOME", (dir.path() / "state").string());
  fs::create_directories(dir.path() / "cfg");
  EXPECT_EQ(screenshot_dir(), (dir.path() / "state" / "railyard-rumble" / "screenshots").string());
  std::ofstream(dir.path() / "cfg" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(screenshot_dir(), (dir.path() / "Bilder").string());
  std::ofstream(dir.path() / "cfg" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";
  EXPECT_EQ(screenshot_dir(), (dir.path() / "state" / "railyard-rumble" / "screenshots").string());
}

using WindowScreenshot = GlTest;

TEST_F(WindowScreenshot, the_frame_is_written_and_the_player_told_where) {
  rr::testing::TempDir dir;
  std::string folder = (dir.path() / "pictures" / "new").string();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::string told = save_window_screenshot(64, 48, folder);
  ASSERT_EQ(told.rfind("Screenshot saved to " + folder + "/railyard-rumble-", 0), 0u) << told;
  std::string path = told.substr(std::string("Screenshot saved to ").size());
  ASSERT_TRUE(fs::exists(path)) << path;
  std::ifstream png(path, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  // A folder that cannot be made: the player reads which and why.
  std::ofstream(dir.path() / "a_file") << "x";
  told = save_window_screenshot(64, 48, (dir.path() / "a_file" / "sub").string());
  EXPECT_EQ(told.rfind("The screenshot could not be saved: the folder ", 0), 0u) << told;
}

}  // namespace
}  // namespace rr::app::testing
