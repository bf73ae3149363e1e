#include "app/platform/log_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/log.hpp"
#include "support/temp_dir.hpp"

namespace rr::app {
namespace log_file_test {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class LogFileTest : public ::testing::Test {
 protected:
  void TearDown() override { Log::set_file(""); }
  rr::testing::TempDir dir;
  const std::string head = log_first_line("9.9.9");
};

// At a path the player gave, only the game's own log is moved to .old; anything else is refused
// with its reason and left exactly as it was, the .old beside it included.
TEST_F(LogFileTest, OnlyTheGamesOwnLogIsReplaced) {
  struct Case {
    const char* what;
    const char* contents;      // nullptr: a folder
    const char* old_contents;  // nullptr: no .old
    const char* refusal;       // nullptr: accepted
  };
  const std::string own = head + "\n12:00:00.000 a line\n";
  const Case cases[] = {
      {"the player's notes", "my notes\n", nullptr, "is not a log of this game"},
      {"a folder", nullptr, nullptr, "is a folder"},
      {"the game's log beside the player's .old", own.c_str(), "keep me\n",
       "is not a log of this game"},
      {"the game's own log", own.c_str(), nullptr, nullptr},
      {"the game's own log and its .old", own.c_str(), own.c_str(), nullptr},
      {"an empty file", "", nullptr, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = dir.path() / ("log" + std::to_string(n++));
    const fs::path old = path.string() + ".old";
    if (c.contents)
      write(path, c.contents);
    else
      fs::create_directory(path);
    if (c.old_contents) write(old, c.old_contents);
    const std::string error = open_log_file(path.string(), LogPlace::Given, head);
    if (c.refusal) {
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      EXPECT_NE(error.find(path.string()), std::string::npos) << "names the file: " << error;
      EXPECT_EQ(fs::is_directory(path), c.contents == nullptr);
      if (c.contents) {
        EXPECT_EQ(read(path), c.contents);
      }
      if (c.old_contents) {
        EXPECT_EQ(read(old), c.old_contents);
      } else {
        EXPECT_FALSE(fs::exists(old));
      }
      continue;
    }
    EXPECT_EQ(error, "");
    Log::info("this run");
    Log::set_file("");
    EXPECT_EQ(read(old), c.contents) << "the last run's log is kept beside the new one";
    const std::string now = read(path);
    EXPECT_EQ(now.rfind(head + "\n", 0), 0u) << now;
    EXPECT_NE(now.find(" this run\n"), std::string::npos) << now;
  }
}

// At the default place any regular file is the game's (an older version wrote no head), but a
// folder or a device there is still not replaced.
TEST_F(LogFileTest, TheDefaultPlaceRotatesAnyRegularFileOnly) {
  const fs::path path = dir.path() / "railyard.log";
  write(path, "a log without a head\n");
  EXPECT_EQ(open_log_file(path.string(), LogPlace::Default, head), "");
  Log::set_file("");
  EXPECT_EQ(read(path.string() + ".old"), "a log without a head\n");

  const fs::path fifo = dir.path() / "fifo.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_NE(open_log_file(fifo.string(), LogPlace::Default, head).find("not a regular file"),
            std::string::npos);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// Every line of the file after the head carries its time of day; the head names the version,
// the start, the build, the system and every path a bug report needs.
TEST_F(LogFileTest, LinesCarryTheirTimeAndTheHeadTheFacts) {
  const fs::path path = dir.path() / "new.log";
  ASSERT_EQ(open_log_file(path.string(), LogPlace::Given, head), "");
  LogHeadFacts facts{"/data/here", "/store/prefs.sqlite", "/cfg/settings.toml", path.string()};
  for (const std::string& line : log_head_lines(facts)) Log::info(line);
  Log::info("after the head");
  Log::set_file("");
  std::istringstream lines(read(path));
  std::string first, line;
  std::getline(lines, first);
  EXPECT_EQ(first.rfind("Railyard Rumble log 9.9.9, started 20", 0), 0u) << first;
  std::string rest;
  while (std::getline(lines, line)) {
    ASSERT_GE(line.size(), 13u);
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 9u, 10u, 11u})
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i]))) << line;
    EXPECT_EQ(line.substr(2, 1) + line.substr(5, 1) + line.substr(8, 1) + line.substr(12, 1),
              "::. ")
        << line;
    rest += line.substr(13) + "\n";
  }
  for (const char* part :
       {"build: ", "system: ", "data: /data/here\n", "store: /store/prefs.sqlite\n",
        "settings: /cfg/settings.toml\n", "log: ", "after the head\n"})
    EXPECT_NE(rest.find(part), std::string::npos) << part << " in\n" << rest;
}

}  // namespace log_file_test
}  // namespace rr::app
