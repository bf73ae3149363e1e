/*
 * Runs small scripts through the scenario runner and checks its exit code, its output and the line
 * number in its error text. Most scripts go through run_script, which builds a new runner on the
 * test scenes, so nothing in memory passes from one script to the next. A large table covers the
 * commands one by one; the single tests after it cover what a table row cannot express, such as
 * output order, repeated seeds and the engine's clock. The last group works on real store files in
 * a temporary directory, where several runs share state through the file on purpose.
 */
#include "scenario/scenario_runner.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/preference_store.hpp"
#include "scenario/test_scenes.hpp"
#include "scenes/game_setup.hpp"
#include "support/text_has.hpp"

namespace rr::scenario {
namespace {

// Passed to each runner as its setup. The recorders are installed so that device actions, such as
// opening a web address, can be checked as log lines.
void test_setup(Engine& e) {
  install_device_recorders(e);
  testing::install_test_scenes(e);
}

struct RunResult {
  int code = -1;
  std::string out, err;
};

// Runs one script from start to end and keeps only the code and the two texts, since the runner
// and its engine are gone on return. A test that needs the engine afterwards has to build its own
// runner. "t.scn" is the name that error messages carry, and dir is the directory in which
// relative store file names are looked up.
RunResult run_script(const std::string& text, const std::string& dir = ".") {
  std::ostringstream out, err;
  ScenarioRunner runner(test_setup, out, err);
  RunResult r;
  r.code = runner.run_text(text, "t.scn", dir);
  r.out = out.str();
  r.err = err.str();
  return r;
}

using rr::testing::has;

// A script, and the line it must fail on with a fragment of the message (line 0: it passes).
struct ScriptCase {
  const char* name;
  const char* script;
  // Script lines count from 1, which leaves 0 free to mean that the script passes.
  int fail_line;
  // Looked for in the error text only when the script is to fail; passing rows leave it empty.
  const char* fragment;
};

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, PassOrFailOnTheirLine) {
  const ScriptCase& c = GetParam();
  RunResult r = run_script(c.script);
  // A passing script must also print nothing to the error stream, so a stray warning fails the
  // row.
  if (c.fail_line == 0) {
    EXPECT_EQ(r.code, kPassed) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    return;
  }
  EXPECT_EQ(r.code, kFailed);
  EXPECT_TRUE(has(r.err, "t.scn:" + std::to_string(c.fail_line) + ": ")) << r.err;
  EXPECT_TRUE(has(r.err, c.fragment)) << r.err;
}

// Names each row after its own text instead of its index. GoogleTest needs these names to be
// unique and made of letters, digits and underscores, so a new row must keep to that.
std::string case_name(const ::testing::TestParamInfo<ScriptCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Scripts,
    ::testing::Values(
        // log order and absence
        ScriptCase{"LogInOrder",
                   "boot\ncall Desk.Echo one\ncall Desk.Echo two\n"
                   "expect log \"echo: one\"\nexpect log \"echo: two\"\n",
                   0, ""},
        ScriptCase{"LogOutOfOrder",
                   "boot\ncall Desk.Echo one\ncall Desk.Echo two\n"
                   "expect log \"echo: two\"\nexpect log \"echo: one\"\n",
                   5, "appeared earlier, at log line 1"},
        ScriptCase{"NoLogSinceLastMatch",
                   "boot\ncall Desk.Hello\ncall Desk.Echo x\nexpect log \"echo: x\"\n"
                   "expect no-log \"hello\"\n",
                   0, ""},
        ScriptCase{"NoLogSeesNewLines",
                   "boot\ncall Desk.Echo x\nexpect log \"echo: x\"\ncall Desk.Hello\n"
                   "expect no-log \"hello\"\n",
                   5, "log line 2 is one"},
        ScriptCase{"NoLogPrefixSeesALineThatStartsSo",
                   "boot\ncall Desk.Echo x\nexpect log \"echo: x\"\ncall Desk.Echo y\n"
                   "expect no-log-prefix \"echo:\"\n",
                   5, "log line 2 is \"echo: y\""},
        ScriptCase{"NoLogPrefixPassesWhenNoLineStartsSo",
                   "boot\ncall Desk.Echo x\ncall Desk.Hello\n"
                   "expect no-log-prefix \"echo: y\"\nexpect no-log-prefix \"ello\"\n",
                   0, ""},
        ScriptCase{"NoLogPrefixNeedsText", "boot\nexpect no-log-prefix \"\"\n", 2,
                   "needs a TEXT that is not empty"},
        ScriptCase{"QuotedArgumentKeepsSpaces",
                   "boot\ncall Desk.Echo \"two words\"\nexpect log \"echo: two words\"\n", 0, ""},
        // an hour at most per command, so the frame count never wraps
        ScriptCase{"AdvanceBeyondAnHour", "boot\nadvance 3e38\n", 2,
                   "advance needs a number of seconds from 0 to 3600, not \"3e38\""},
        ScriptCase{"AdvanceNotANumber", "boot\nadvance nan\n", 2, "from 0 to 3600"},
        ScriptCase{"AdvanceNegative", "boot\nadvance -1\n", 2, "from 0 to 3600"},
        ScriptCase{"FramesBeyondAnHour", "boot\nframes 2000000000\n", 2,
                   "frames needs a whole number from 0 to 216000"},
        // timed calls on the 1/60 s step
        ScriptCase{"TimedCallNotYetDue",
                   "boot\ncall Desk.Later\nadvance 1.45\nexpect log \"hello\"\n", 4,
                   "expected the log line \"hello\""},
        ScriptCase{"TimedCallDue",
                   "boot\ncall Desk.Later\nadvance 1.45\nexpect no-log \"hello\"\n"
                   "frames 3\nexpect log \"hello\"\n",
                   0, ""},
        // call
        ScriptCase{"MissingComponent", "boot\nload Beta\ncall Desk.Hello\n", 3,
                   "no live component of type Desk in scene \"Beta\""},
        ScriptCase{"MissingOperation", "boot\ncall Desk.Fly\n", 2,
                   "Desk has no operation named \"Fly\""},
        ScriptCase{"MissingArgument", "boot\ncall Desk.Add\n", 2, "needs a integer argument"},
        ScriptCase{"WrongArgumentKind", "boot\ncall Desk.Add 2.5\n", 2,
                   "needs a integer argument, not \"2.5\""},
        ScriptCase{"ExtraArgument", "boot\ncall Desk.Hello 3\n", 2, "takes no argument"},
        ScriptCase{"NotTypeDotOperation", "boot\ncall Desk\n", 2, "is not TYPE.MEMBER"},
        ScriptCase{"AmbiguousType", "load Twins\ncall Desk.Hello\n", 2,
                   "2 live components of type Desk"},
        ScriptCase{"NamedObjectPicksOne",
                   "load Twins\ncall Desk@right.Add 2\nexpect field Desk@right.count 2\n"
                   "expect field Desk@left.count 0\n",
                   0, ""},
        ScriptCase{"ArgumentsOfEveryKind",
                   "boot\ncall Desk.Add -3\ncall Desk.Scale 0.75\ncall Desk.Toggle true\n"
                   "expect field Desk.count -3\nexpect field Desk.speed 0.75\n"
                   "expect field Desk.ready yes\n",
                   0, ""},
        // click
        ScriptCase{
            "ClickPresses",
            "boot\nclick Desk.button\nexpect log \"count: 10\"\nexpect field Desk.count 10\n", 0,
            ""},
        ScriptCase{"ClickInactiveDoesNothing",
                   "boot\nclick Desk.hidden_button\nexpect field Desk.count 0\n", 0, ""},
        ScriptCase{"ClickNotInteractableDoesNothing",
                   "boot\nclick Desk.locked_button\nexpect field Desk.count 0\n", 0, ""},
        ScriptCase{"ClickNoButton", "boot\nclick Desk.title\n", 2, "<title>, which has no Button"},
        ScriptCase{"ClickUnset", "boot\nclick Desk.nothing\n", 2, "holds no object"},
        ScriptCase{"ClickNotAReference", "boot\nclick Desk.count\n", 2, "holds 0, not an object"},
        // fields
        ScriptCase{"FloatWithinTolerance", "boot\nexpect field Desk.speed 2.50004\n", 0, ""},
        ScriptCase{"FloatOutsideTolerance", "boot\nexpect field Desk.speed 2.501\n", 2,
                   "expected Desk.speed = 2.501, it is 2.5"},
        ScriptCase{"IntIsExact", "boot\nexpect field Desk.count 1\n", 2,
                   "expected Desk.count = 1, it is 0"},
        ScriptCase{"BoolField", "boot\nexpect field Desk.ready yes\n", 2, "it is false"},
        ScriptCase{"ListLengthAndElements",
                   "boot\nexpect field Desk.items 3\nexpect field Desk.items[0] 4\n"
                   "expect field Desk.items[2] 15\n",
                   0, ""},
        ScriptCase{"ListIndexOutOfRange", "boot\nexpect field Desk.items[3] 0\n", 2,
                   "has 3 elements; index 3 is out of range"},
        ScriptCase{"IndexOnAScalar", "boot\nexpect field Desk.count[0] 0\n", 2, "is not a list"},
        ScriptCase{"MissingField", "boot\nexpect field Desk.colour 1\n", 2,
                   "Desk has no field named \"colour\""},
        ScriptCase{"TextAndObjectFields",
                   "boot\nexpect field Desk.label \"a label\"\nexpect field Desk.title title\n"
                   "expect field Desk.nothing none\n",
                   0, ""},
        // text, active, interactable
        ScriptCase{"TextOfObject", "boot\nexpect text Desk.title \"Level 1\"\n", 0, ""},
        ScriptCase{"TextOfChild", "boot\nexpect text Desk.button \"go text\"\n", 0, ""},
        ScriptCase{"TextMismatch", "boot\nexpect text Desk.title \"Level 2\"\n", 2,
                   "to be \"Level 2\", it is \"Level 1\""},
        ScriptCase{"TextNoText", "boot\nexpect text Desk.slider \"x\"\n", 2, "which has no Text"},
        ScriptCase{"ActiveStates",
                   "boot\nexpect active Desk.button yes\nexpect active Desk.hidden_button no\n"
                   "expect active panel no\nexpect active \"panel child\" no\n"
                   "expect active nowhere no\nexpect active Desk.nothing no\n",
                   0, ""},
        ScriptCase{"ActiveMismatchNamesAParent", "boot\nexpect active \"panel child\" yes\n", 2,
                   "(a parent is inactive)"},
        ScriptCase{
            "InteractableStates",
            "boot\nexpect interactable Desk.button yes\n"
            "expect interactable Desk.locked_button no\nexpect interactable Desk.slider no\n",
            0, ""},
        ScriptCase{"InteractableMismatch", "boot\nexpect interactable Desk.locked_button yes\n", 2,
                   "interactable: yes, it is no"},
        ScriptCase{"InteractableNeedsAControl", "boot\nexpect interactable Desk.title yes\n", 2,
                   "has no Button or Slider"},
        // scenes
        ScriptCase{
            "SceneByAliasAndUnknownName",
            "load A\nexpect scene Alpha\nload Nowhere\nexpect scene Alpha\n"
            "expect log \"Scene \\\"Nowhere\\\" is not in the scene list; nothing loaded\"\n",
            0, ""},
        ScriptCase{"SceneMismatch", "boot\nexpect scene Beta\n", 2,
                   "expected scene \"Beta\", the active scene is \"Alpha\""},
        ScriptCase{"LoadFromInsideAnOperation",
                   "boot\ncall Desk.GoBeta\nexpect log \"went to beta\"\nexpect scene Beta\n", 0,
                   ""},
        ScriptCase{"RemovalFromInsideAnOperation",
                   "boot\ncall Desk.RemoveSelf\nexpect log \"removing desk\"\ncall Desk.Hello\n", 4,
                   "no live component of type Desk"},
        // prefs
        ScriptCase{"PrefsByType",
                   "pref int A 7\npref float B 0.5\npref text C \"x y\"\nexpect pref A 7\n"
                   "expect pref B 0.5\nexpect pref C \"x y\"\nexpect pref Missing 0\n"
                   "expect pref Missing \"\"\n",
                   0, ""},
        ScriptCase{"PrefMismatch", "pref int A 7\nexpect pref A 8\n", 2,
                   "expected pref A = 8, found 7 (int)"},
        ScriptCase{"PrefTextMismatch", "pref text A \"x\"\nexpect pref A \"y\"\n", 2,
                   "found \"x\" (text)"},
        ScriptCase{"PrefMissingKey", "expect pref A 3\n", 1, "found 0 (no such key)"},
        ScriptCase{"PrefBadType", "pref long A 3\n", 1, "pref needs int, float or text"},
        ScriptCase{"PrefBadNumber", "pref int A 99999999999\n", 1, "not a 32-bit whole number"},
        ScriptCase{"PrefsFreshEmpties", "pref int A 7\nprefs fresh\nexpect pref A 0\n", 0, ""},
        ScriptCase{"PrefsAfterLoadRefused", "boot\nprefs fresh\n", 2,
                   "must come before the first boot or load"},
        ScriptCase{"PrefsKeepNeedsAFile", "prefs keep\n", 1, "prefs keep needs a store file"},
        // device, seed, usage
        ScriptCase{"DeviceWords", "device network wifi\n", 1, "none, carrier or lan"},
        ScriptCase{"DevicePlatformWords", "device platform windows\n", 1,
                   "desktop, android or iphone"},
        ScriptCase{"SeedNeedsANumber", "seed -1\n", 1, "seed needs a whole number"},
        ScriptCase{"AdvanceNeedsSeconds", "advance soon\n", 1, "advance needs a number"},
        ScriptCase{"Arity", "boot now\n", 1, "usage: boot"},
        ScriptCase{"DumpWords", "dump everything\n", 1, "dump needs log, prefs or scene"},
        ScriptCase{"UnknownCommand", "boot\nfly away\n", 2, "unknown command \"fly away\""},
        ScriptCase{"UnknownSubcommandListsKnownOnes", "expect colour red\n", 1,
                   "(known: expect active,"},
        ScriptCase{"SplitError", "boot\nexpect log \"open\n", 2, "unterminated quote"}),
    case_name);

TEST(ScenarioRunner, ChecksEveryCommandBeforeRunningAny) {
  // The first two lines are valid and the second would log "hello", so its absence from the output
  // shows that the bad third line was found before anything ran.
  RunResult r = run_script("boot\ncall Desk.Hello\nbogus\n");
  EXPECT_EQ(r.code, kFailed);
  EXPECT_TRUE(has(r.err, "t.scn:3: unknown command \"bogus\"")) << r.err;
  EXPECT_FALSE(has(r.out, "hello")) << "line 2 ran before the script was checked";
}

TEST(ScenarioRunner, PrintsTheLogOneLinePerLineInOrder) {
  RunResult r = run_script("boot\ncall Desk.Echo a\ncall Desk.Echo b\n");
  ASSERT_EQ(r.code, kPassed) << r.err;
  // The newline belongs to the search text, so each entry has to end its own line.
  size_t a = r.out.find("echo: a\n");
  size_t b = r.out.find("echo: b\n");
  ASSERT_NE(a, std::string::npos) << r.out;
  // npos is the largest size_t, so without this check a missing second line would still pass the
  // order comparison.
  ASSERT_NE(b, std::string::npos) << r.out;
  EXPECT_LT(a, b);
}

TEST(ScenarioRunner, AFailureShowsTheLastLogLinesOnly) {
  RunResult r =
      run_script("boot\ncall Desk.Chatter\nexpect log \"silence\"\nexpect log \"never\"\n");
  EXPECT_EQ(r.code, kFailed);
  EXPECT_TRUE(has(r.err, "t.scn:3: failed: expected the log line \"silence\"")) << r.err;
  EXPECT_TRUE(has(r.err, "line: expect log \"silence\"")) << r.err;
  EXPECT_TRUE(has(r.err, "20: chatter 20")) << r.err;
  EXPECT_TRUE(has(r.err, "9: chatter 9")) << r.err;
  EXPECT_FALSE(has(r.err, "chatter 8\n")) << r.err;
  EXPECT_FALSE(has(r.err, "never")) << "the script went on after its failure";
}

TEST(ScenarioRunner, RecordsWebAddressesAndQuitting) {
  // The address and the quit request both end up as log lines. The quit does not end the script
  // either: the two expect lines after it still run and find their entries.
  RunResult r = run_script(
      "boot\ncall Desk.OpenSite\ncall Desk.Quit\n"
      "expect log \"open url: https://example.org/page?a=1&b=2\"\n"
      "expect log \"application quit\"\n");
  EXPECT_EQ(r.code, kPassed) << r.err << r.out;
}

TEST(ScenarioRunner, TheSeedReplaysTheSameDraws) {
  // Plays the same script with the given seed and cuts out the text from "roll: " to the end of
  // that line. It returns an empty string when the script logged no roll.
  auto roll = [](const char* seed) {
    RunResult r = run_script(std::string("seed ") + seed + "\nboot\ncall Desk.Roll\n");
    EXPECT_EQ(r.code, kPassed) << r.err;
    size_t at = r.out.find("roll: ");
    return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find('\n', at) - at);
  };
  std::string first = roll("11");
  // Two missing rolls would be equal as well, so the comparison of equal seeds means something
  // only when there is text.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, roll("11"));
  // Guards against a seed command that is accepted but ignored, which the equality above could not
  // tell apart.
  EXPECT_NE(first, roll("12"));
}

TEST(ScenarioRunner, AdvanceRunsWholeFramesOfTheFixedStep) {
  std::ostringstream out, err;
  // Built here and not through run_script, because the engine's clock is read after the script has
  // ended and the engine belongs to the runner.
  ScenarioRunner runner(test_setup, out, err);
  ASSERT_EQ(runner.run_text("boot\nadvance 1.5\nframes 3\n", "t.scn"), kPassed) << err.str();
  ASSERT_NE(runner.engine(), nullptr);
  // 1.5 s at 60 frames a second is 90 frames, and 3 more make 93. Booting must therefore add no
  // frame of its own.
  EXPECT_EQ(runner.engine()->time().frame_count, 93u);
  EXPECT_NEAR(runner.engine()->time().unscaled_time, 93.0 / 60.0, 1e-5);
}

TEST(ScenarioRunner, DumpsAreMarkedAndNeverMatchedAsLogLines) {
  // The last line names the exact text that "dump prefs" prints. The script passes only if that
  // text went to the output without entering the log that expect searches; otherwise a dump could
  // satisfy or break a later check.
  RunResult r = run_script(
      "pref int TotalEarning 5\nboot\ndump prefs\ndump scene\ndump log\n"
      "expect no-log \"#   TotalEarning = 5 (int)\"\n");
  ASSERT_EQ(r.code, kPassed) << r.err;
  EXPECT_TRUE(has(r.out, "#   TotalEarning = 5 (int)\n")) << r.out;
  EXPECT_TRUE(has(r.out, "# scene \"Alpha\" (position 0)")) << r.out;
  EXPECT_TRUE(has(r.out, "#     go label: Text")) << r.out;
  EXPECT_TRUE(has(r.out, "#   panel (inactive)")) << r.out;
}

TEST(ScenarioRunner, UnreadableFile) {
  std::ostringstream out, err;
  ScenarioRunner runner(test_setup, out, err);
  // A script file that cannot be read has its own return code, so a caller can tell it from a
  // script that ran and failed.
  EXPECT_EQ(runner.run_file("/nonexistent/dir/none.scn"), kUnreadable);
  EXPECT_TRUE(has(err.str(), "cannot read /nonexistent/dir/none.scn"));
}

// Gives each test an empty directory for store files and removes it afterwards. Tests are skipped,
// not failed, when the store does not keep a value in its file.
class StoreFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name are both part of the path, so test processes running at
    // the same time do not share a directory.
    dir = std::filesystem::temp_directory_path() /
          ("rr_scenario_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed run can leave a directory behind, and a process id can come round again, so old
    // contents are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The driver's file commands are only as durable as the store under them.
    std::string probe = (dir / "probe.sqlite").string();
    // The value is written through one handle and read through another, so it has to have reached
    // the file to be found.
    PreferenceStore::open(probe)->set_int("probe", 1);
    auto reopened = PreferenceStore::open(probe);
    if (!reopened || reopened->get_int("probe") != 1)
      GTEST_SKIP() << "the preference store keeps nothing in its file yet";
  }
  // GoogleTest calls this after a skip in SetUp too, so the probe file is also removed then.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(StoreFiles, FileStartsEmptyAndKeepReadsItBack) {
  // Three runs use the same file one after the other: the first writes it, the second must find
  // its values, and the third names it with "prefs file" and must find it empty. The order
  // matters, since the third run discards what the second one reads.
  RunResult write = run_script(
      "prefs file progress.sqlite\npref int TotalEarning 1840\n"
      "pref text GameOver \"Crash\"\n",
      dir.string());
  ASSERT_EQ(write.code, kPassed) << write.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "progress.sqlite"));

  RunResult keep = run_script(
      "prefs keep progress.sqlite\nexpect pref TotalEarning 1840\n"
      "expect pref GameOver \"Crash\"\n",
      dir.string());
  EXPECT_EQ(keep.code, kPassed) << keep.err;

  // A key that is not there reads as 0, so this passes only if the stored 1840 is gone.
  RunResult fresh =
      run_script("prefs file progress.sqlite\nexpect pref TotalEarning 0\n", dir.string());
  EXPECT_EQ(fresh.code, kPassed) << fresh.err;
}

TEST_F(StoreFiles, KeepFallsBackOnTheEnvironment) {
  // The full path is used because the scripts here run with the default directory and the variable
  // is read without one.
  std::string path = (dir / "env.sqlite").string();
  ASSERT_EQ(run_script("prefs file " + path + "\npref int Level 4\n").code, kPassed);
  ::setenv("RR_SCENARIO_PREFS", path.c_str(), 1);
  // "prefs keep" without a name takes its file from the variable. The variable is set only around
  // this run, so later tests in the process do not see it.
  RunResult keep = run_script("prefs keep\nexpect pref Level 4\n");
  ::unsetenv("RR_SCENARIO_PREFS");
  EXPECT_EQ(keep.code, kPassed) << keep.err;
}

TEST_F(StoreFiles, UnopenableFileFailsTheLine) {
  // A store file inside a regular file can be neither created nor moved aside.
  { std::ofstream(dir / "plain") << "x"; }
  RunResult r = run_script("seed 1\nprefs keep plain/progress.sqlite\n", dir.string());
  EXPECT_EQ(r.code, kFailed);
  EXPECT_TRUE(has(r.err, "t.scn:2: failed: cannot open the store file")) << r.err;
}

// A file the script names that is not a store of the game is never emptied, renamed or written.
TEST_F(StoreFiles, AFileThatIsNoStoreIsLeftAsItIs) {
  struct Case {
    const char* name;
    std::string file;  // its bytes
    const char* command;
  };
  const std::string text = "notes the player keeps\n";
  // Here the text only marks the case: the loop compares against it to decide whether to build a
  // database or write plain bytes.
  const std::string other_db = "SQLite format 3";  // replaced below by a real database
  const Case cases[] = {
      {"text emptied by file", text, "prefs file"},
      {"text reused by keep", text, "prefs keep"},
      {"another database emptied by file", other_db, "prefs file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir / "notes.txt";
    // The cases share one file name. If the text of the case before were still there, SQLite would
    // find a file that is not a database and could not create the table.
    std::filesystem::remove(path);
    if (c.file == other_db) {
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      // The table makes this a valid SQLite file with foreign contents, so being a database is not
      // enough to be accepted as a store.
      sqlite3_exec(db, "CREATE TABLE scores(n)", nullptr, nullptr, nullptr);
      // Closed before the bytes are read, so the snapshot is taken from a finished file.
      sqlite3_close(db);
    } else {
      std::ofstream(path, std::ios::binary) << c.file;
    }
    std::ifstream before_in(path, std::ios::binary);
    // The snapshot comes from the disk and not from the case, because the bytes of the database
    // are written by SQLite and not known here.
    const std::string before((std::istreambuf_iterator<char>(before_in)), {});
    // The script also tries to store a value, so a runner that accepted the file would change its
    // bytes.
    RunResult r =
        run_script(std::string(c.command) + " notes.txt\npref int TotalEarning 5\n", dir.string());
    EXPECT_EQ(r.code, kFailed);
    EXPECT_TRUE(has(r.err, "is not a store of this game")) << r.err;
    std::ifstream after_in(path, std::ios::binary);
    // Compares the whole content, so emptying, appending and rewriting are all noticed.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after_in)), {}), before);
    // Looks for a copy moved aside under a longer name. The dot at the end of the search text lets
    // notes.txt itself pass, while a name such as "notes.txt.old" would fail.
    for (auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find("notes.txt."), std::string::npos) << e.path();
  }
}

}  // namespace
}  // namespace rr::scenario
