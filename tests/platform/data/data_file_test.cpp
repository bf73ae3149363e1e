// The data reader: every fault of a file is found and worded the same way, and a file with any
// fault is refused whole.
#include "platform/data/data_file.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/one_fault.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_file.hpp"

namespace rr {
namespace {

// What a small reader makes of the document: a level list whose entries hold a time, a rival
// count, a name, a flag, a place and a colour.
struct Level {
  // The initial values serve twice: read_levels passes them as the fallback for a key an entry
  // leaves out, and the defaults test compares against a fresh Level{}, so changing one here needs
  // no change there.
  double time = 60;
  int32_t rivals = 1;
  std::string name = "yard";
  bool night = false;
  Vec3 place;
  Color color;
};

// Reads every entry to its end even when a value is bad; the faults gather in the DataFile that
// `root` came from. They come out in the order of the reads below, not of the keys in the JSON:
// ShapesAndFlags writes place, color, night, name and expects name, night, place, color.
// Reordering these calls therefore breaks the expected lines.
std::vector<Level> read_levels(DataNode root) {
  std::vector<Level> out;
  for (const DataNode& n : root.objects("levels")) {
    Level l;
    l.time = n.real("time", l.time, 1, 3600);
    l.rivals = n.integer("rivals", l.rivals, 0, 8);
    l.name = n.text("name", l.name);
    l.night = n.boolean("night", l.night);
    l.place = n.vec3("place", l.place);
    l.color = n.color("color", l.color);
    if (n.has("rules")) {
      DataNode rules = n.object("rules");
      // The results of both reads are dropped, since a Level keeps nothing of its rules. They are
      // made so that faults can arise one object deeper, with paths such as levels[2].rules.laps.
      rules.require("goal", "a goal");
      rules.integer("laps", 0, 1, 9);
    }
    out.push_back(l);
  }
  return out;
}

// Works on a text in memory and returns the faults instead of throwing. A text that does not parse
// has no tree to walk, so read_levels is skipped and the syntax error is the one line that comes
// back.
std::vector<std::string> faults_of(const std::string& text) {
  DataFile file("levels.json", text);
  if (file.parsed()) read_levels(file.root());
  std::vector<std::string> lines;
  for (const DataFault& f : file.faults()) lines.push_back(f.text());
  return lines;
}

// One row of the table below. The lambda at the end of the instantiation turns `name` into part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct FaultCase {
  const char* name;
  const char* json;
  std::vector<std::string> lines;  // every fault, in order
};

// Inside rr a plain `testing` finds rr::testing, the support helpers, so GoogleTest's own names
// need the leading `::` here and in the instantiation.
class DataFileFaults : public ::testing::TestWithParam<FaultCase> {};

// Whole lists are compared, so a missing fault, an extra one or a changed order fails as surely as
// a changed word. Good expects an empty list.
TEST_P(DataFileFaults, AreAllReportedInOneFormat) {
  EXPECT_EQ(faults_of(GetParam().json), GetParam().lines);
}

// Some rows depend on exact counts. In Syntax the third line has four spaces and the eleven
// characters of `{"time": 5,` before the stray brace, hence column 16. In LongValueIsCut the found
// value keeps 37 characters, ending in the ninth c, and three dots bring it to 40. In PlaceFarOut
// 1e308 is still a finite number, so it is the range that refuses it, while -100001 lies just one
// past the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileFaults,
    ::testing::Values(
        FaultCase{"Good",
                  R"({"levels": [{"time": 90, "rivals": 2, "name": "a", "night": true,
                                  "place": [1, 2, 3], "color": [0, 0.5, 1],
                                  "rules": {"goal": 1, "laps": 3}}]})",
                  {}},
        FaultCase{
            "WrongType",
            R"({"levels": [{"time": "abc"}]})",
            {R"(levels.json: levels[0].time: expected a number from 1 to 3600, found "abc")"}},
        FaultCase{"OutOfRange",
                  R"({"levels": [{}, {"rivals": 9}]})",
                  {"levels.json: levels[1].rivals: expected a whole number from 0 to 8, found 9"}},
        FaultCase{
            "NotWhole",
            R"({"levels": [{"rivals": 1.5}]})",
            {"levels.json: levels[0].rivals: expected a whole number from 0 to 8, found 1.5"}},
        FaultCase{"PlaceFarOut",
                  R"({"levels": [{"place": [1e308, 0, 0]}, {"place": [0, -100001, 0]}]})",
                  {"levels.json: levels[0].place: expected [x, y, z] with parts from -100000 to "
                   "100000, found [1e+308,0,0]",
                   "levels.json: levels[1].place: expected [x, y, z] with parts from -100000 to "
                   "100000, found [0,-100001,0]"}},
        FaultCase{"MissingList", R"({})", {"levels.json: levels: expected a list, found nothing"}},
        FaultCase{"MissingField",
                  R"({"levels": [{"rules": {"laps": 2}}]})",
                  {"levels.json: levels[0].rules.goal: expected a goal, found nothing"}},
        FaultCase{"NestedPath",
                  R"({"levels": [{}, {}, {"rules": {"goal": 1, "laps": 0}}]})",
                  {"levels.json: levels[2].rules.laps: expected a whole number from 1 to 9, "
                   "found 0"}},
        FaultCase{"ElementNotAnObject",
                  R"({"levels": [{}, 7]})",
                  {"levels.json: levels[1]: expected an object, found 7"}},
        FaultCase{"ShapesAndFlags",
                  R"({"levels": [{"place": [1, 2], "color": [2, 0, 0], "night": "yes",
                                  "name": 4}]})",
                  {"levels.json: levels[0].name: expected a text, found 4",
                   R"(levels.json: levels[0].night: expected true or false, found "yes")",
                   "levels.json: levels[0].place: expected [x, y, z], found [1,2]",
                   "levels.json: levels[0].color: expected [r, g, b] or [r, g, b, a] with parts "
                   "from 0 to 1, found [2,0,0]"}},
        FaultCase{"SeveralFaultsInOneFile",
                  R"({"levels": [{"time": 0}, {"rivals": -1}, {"rules": []}]})",
                  {"levels.json: levels[0].time: expected a number from 1 to 3600, found 0",
                   "levels.json: levels[1].rivals: expected a whole number from 0 to 8, found -1",
                   "levels.json: levels[2].rules: expected an object, found []"}},
        FaultCase{"TopLevelNotAnObject",
                  R"([1, 2])",
                  {"levels.json: (top level): expected an object, found [1,2]"}},
        FaultCase{"Syntax",
                  "{\n  \"levels\": [\n    {\"time\": 5,}\n  ]\n}",
                  {"levels.json: line 3, column 16: expected valid JSON, found syntax error while "
                   "parsing object key - unexpected '}'; expected string literal"}},
        FaultCase{
            "LongValueIsCut",
            R"({"levels": [{"name": ["aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "d"]}]})",
            {R"(levels.json: levels[0].name: expected a text, found ["aaaaaaaaaa","bbbbbbbbbb","ccccccccc...)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain keys are joined with dots, but this one holds a slash and a space, so it must appear in
// brackets and quotes to stay readable as one step of the path. The rate of 3 lies outside 0 to 1
// on purpose: without a fault there would be no path to look at.
TEST(DataFile, AKeyThatIsNotANameIsQuotedInThePath) {
  DataFile file("units.json", R"({"units": {"unit/1 a": {"rate": 3}}})");
  for (auto& [key, unit] : file.root().object("units").members()) unit.real("rate", 0, 0, 1);
  ASSERT_EQ(file.faults().size(), 1u);
  EXPECT_EQ(file.faults()[0].field, R"(units["unit/1 a"].rate)");
}

// The faults sit in two different entries, so finding both shows that the first did not end the
// reading. The exception comes only after the reader has gone through the whole list.
TEST(DataFile, AFileWithAFaultIsRefusedWithEveryFault) {
  testing::TempFile file(R"({"levels": [{"time": -1}, {"rivals": 20}]})", "levels");
  try {
    read_data_file(file.path(), read_levels);
    // FAIL records the failure and returns from the test, so accepting the file cannot slip
    // through as a pass when no exception arrives.
    FAIL() << "a faulty file was accepted";
  } catch (const DataError& e) {
    ASSERT_EQ(e.faults().size(), 2u);
    EXPECT_EQ(e.faults()[0].file, file.path());
    EXPECT_EQ(e.faults()[0].field, "levels[0].time");
    EXPECT_EQ(e.faults()[1].field, "levels[1].rivals");
    // The message is the lines joined by single newlines, with none after the last.
    EXPECT_EQ(std::string(e.what()), e.lines()[0] + "\n" + e.lines()[1]);
  }
}

// Each entry leaves out what the other gives: the first has no name, the second no time. Both gaps
// must be filled from Level's defaults without counting as faults.
TEST(DataFile, AGoodFileYieldsItsValuesAndDefaults) {
  testing::TempFile file(R"({"levels": [{"time": 45.5, "rivals": 3}, {"name": "dock"}]})",
                         "levels");
  std::vector<Level> levels = read_data_file(file.path(), read_levels);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_DOUBLE_EQ(levels[0].time, 45.5);
  EXPECT_EQ(levels[0].rivals, 3);
  EXPECT_EQ(levels[0].name, Level{}.name);
  EXPECT_DOUBLE_EQ(levels[1].time, Level{}.time);
  EXPECT_EQ(levels[1].name, "dock");
}

// A fault of the file itself has no key to point to, so "(file)" stands where the path of a field
// would be. A missing file and a folder differ only in the found part.
TEST(DataFile, AnUnreadablePathIsOneFaultNamingIt) {
  struct Case {
    std::string path;
    const char* found;
  };
  const std::string folder = std::filesystem::temp_directory_path().string();
  for (const Case& c : {Case{"/nonexistent/levels.json", "nothing"}, Case{folder, "a folder"}}) {
    SCOPED_TRACE(c.path);
    // This is the helper from rr::testing, which takes a call to run; the faults_of above takes a
    // JSON text. The assertion after it also guards the indexing of faults[0].
    const std::vector<DataFault> faults =
        testing::faults_of([&] { read_data_file(c.path, read_levels); });
    ASSERT_TRUE(testing::one_fault_at(faults, c.path, "(file)"));
    EXPECT_EQ(faults[0].text(),
              c.path + ": (file): expected a readable JSON file, found " + c.found);
  }
}

// A FIFO would hold the start, a device (also behind a link) would be read without end, and a
// huge file would be read whole: each is one fault, found before reading.
TEST(DataFile, AFileThatIsNotAPlainSmallFileIsRefusedBeforeReading) {
  testing::TempDir dir;
  const std::string fifo = (dir.path() / "fifo.json").string();
  // Nothing ever writes to this FIFO, so a reader that simply opened it would wait forever: a
  // regression here shows as a hanging test, not a failed one.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = (dir.path() / "zero.json").string();
  // The link must be followed before the kind is judged, since the fault is expected to say "a
  // device" and not to speak of a link.
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string big = (dir.path() / "big.json").string();
  {
    // The inner scope closes the stream, so all bytes are on disk before file_size is asked for
    // the expected text.
    std::ofstream out(big);
    // The padding alone fills the limit, and the 25 characters around it push the file over. It is
    // otherwise valid JSON with an empty level list, so size is the one reason to refuse it.
    out << "{\"levels\": [], \"pad\": \"" << std::string(kMaxDataFileBytes, 'x') << "\"}";
  }
  struct Case {
    std::string path;
    std::string expected, found;
  };
  const Case cases[] = {
      {fifo, "a readable JSON file", "a FIFO"},
      {zero, "a readable JSON file", "a device"},
      {big, "a JSON file of at most 1048576 bytes",
       std::to_string(std::filesystem::file_size(big)) + " bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::vector<DataFault> faults =
        testing::faults_of([&] { read_data_file(c.path, read_levels); });
    ASSERT_TRUE(testing::one_fault_at(faults, c.path, "(file)"));
    EXPECT_EQ(faults[0].expected, c.expected);
    EXPECT_EQ(faults[0].found, c.found);
  }
}

// The found value is cut to 40 characters without writing more of it first: a value nested a
// hundred thousand deep, a megabyte text and a long key each come out as its first 37 characters.
TEST(DataFile, AFoundValueIsDescribedOnlyUpToTheCut) {
  struct Case {
    const char* what;
    std::string json;
    std::string found;
  };
  // The expected texts add up to 37 characters before the dots. For deep objects, seven times the
  // five characters of `{"a":` make 35, and the next brace and quote make 37; in the megabyte list
  // and the long key, two opening characters and 35 letters do. The last row is shorter than 40
  // and gets no dots.
  const Case cases[] = {
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'),
       std::string(37, '[') + "..."},
      {"deep objects",
       [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "{\"a\":";
         return s + "1" + std::string(100000, '}');
       }(),
       "{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"a\":{\"..."},
      {"a megabyte text in a list", "[\"" + std::string(1000000, 'y') + "\"]",
       "[\"" + std::string(35, 'y') + "..."},
      {"a long key", "{\"" + std::string(500, 'k') + "\": 1}",
       "{\"" + std::string(35, 'k') + "..."},
      {"short values stay whole", "[1,{\"b\":[true,null]},\"c\"]", "[1,{\"b\":[true,null]},\"c\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each value is put where a text is expected, and as each is a list or an object it is a wrong
    // type, which makes the reader describe it.
    const std::vector<std::string> lines = faults_of("{\"levels\": [{\"name\": " + c.json + "}]}");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "levels.json: levels[0].name: expected a text, found " + c.found);
  }
}

// The result tells whether the call went through without faults. Faults are appended to the same
// list, so after three calls it holds two, in the order of the calls: the good file adds nothing
// and the later failure does not displace the earlier one.
TEST(DataFile, CollectFaultsGathersTheFaultsOfSeveralFiles) {
  std::vector<DataFault> faults;
  testing::TempFile good(R"({"levels": []})", "levels");
  testing::TempFile bad(R"({"levels": [{"time": "x"}]})", "levels");
  EXPECT_TRUE(collect_faults(faults, [&] { read_data_file(good.path(), read_levels); }));
  EXPECT_FALSE(collect_faults(faults, [&] { read_data_file(bad.path(), read_levels); }));
  EXPECT_FALSE(collect_faults(faults, [&] { read_data_file("/nonexistent.json", read_levels); }));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].file, bad.path());
  EXPECT_EQ(faults[1].file, "/nonexistent.json");
}

}  // namespace
}  // namespace rr
