/*
 * Checks how script text becomes commands, first one line at a time and then as a whole script.
 * Table rows of good lines go through split_words and are compared both by word and by which words
 * were quoted, while rows of bad lines must fail with a telling message. The parse_script tests
 * then check that line numbers, text and words survive skipped lines, and that a split error keeps
 * its line.
 */
#include "scenario/script_parser.hpp"

#include <gtest/gtest.h>

namespace rr::scenario {
namespace {

// The two lists run in parallel: quoted[i] tells whether words[i] was written in quotes, so a row
// needs as many flags as words.
struct SplitCase {
  const char* line;
  std::vector<std::string> words;
  std::vector<bool> quoted;
};

class SplitWords : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWords, SplitsAsWritten) {
  const SplitCase& c = GetParam();
  std::vector<std::string> words;
  std::vector<bool> quoted;
  std::string error;
  ASSERT_TRUE(split_words(c.line, &words, &quoted, &error)) << error;
  EXPECT_EQ(words, c.words);
  EXPECT_EQ(quoted, c.quoted);
}

// Quotes let a word hold spaces, a # or nothing at all. Outside them a # ends the line even when
// glued to a word. Inside them an escaped quote or backslash loses its escape, but a backslash
// before another letter stays, so the path row keeps both of its backslashes and gains no newline.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWords,
    ::testing::Values(
        SplitCase{"call LevelSelection_687.LoadLevel 3",
                  {"call", "LevelSelection_687.LoadLevel", "3"},
                  {false, false, false}},
        SplitCase{"  \tadvance\t 1.5  ", {"advance", "1.5"}, {false, false}},
        SplitCase{"expect log \"earning  : 1600\"",
                  {"expect", "log", "earning  : 1600"},
                  {false, false, true}},
        SplitCase{"expect log \"a # not a comment\"  # a comment",
                  {"expect", "log", "a # not a comment"},
                  {false, false, true}},
        SplitCase{"load Boot# glued comment", {"load", "Boot"}, {false, false}},
        SplitCase{"pref text Mode \"\"", {"pref", "text", "Mode", ""}, {false, false, false, true}},
        SplitCase{R"(expect log "Scene \"X\" is gone \\ ok")",
                  {"expect", "log", R"(Scene "X" is gone \ ok)"},
                  {false, false, true}},
        SplitCase{R"(pref text Path "C:\dir\n")",
                  {"pref", "text", "Path", R"(C:\dir\n)"},
                  {false, false, false, true}},
        SplitCase{"# only a comment", {}, {}}, SplitCase{"", {}, {}},
        SplitCase{"boot\r", {"boot"}, {false}}));

struct BadLine {
  const char* line;
  // Needs to occur only somewhere in the message, so the rest of the wording is free to change.
  const char* fragment;
};

class SplitWordsRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(SplitWordsRejects, WithAMessage) {
  std::vector<std::string> words;
  std::vector<bool> quoted;
  std::string error;
  EXPECT_FALSE(split_words(GetParam().line, &words, &quoted, &error));
  EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// Column 12 is the opening quote, counted from 1: "expect " fills columns 1 to 7 and "log " 8 to
// 11. In the second row the last quote is escaped and so closes nothing.
INSTANTIATE_TEST_SUITE_P(Lines, SplitWordsRejects,
                         ::testing::Values(BadLine{"expect log \"never closed", "column 12"},
                                           BadLine{"expect log \"ends in escape\\\"",
                                                   "unterminated"},
                                           BadLine{"expect log \"a\"b", "after a closing quote"},
                                           BadLine{"pref text K ab\"c\"", "quote inside a word"}));

TEST(ParseScript, KeepsLineNumbersOfCommandsAndSkipsBlankAndCommentLines) {
  ParsedScript s = parse_script("# header\n\nboot\r\n  # indented comment\nadvance 2\n");
  ASSERT_TRUE(s.error.empty()) << s.error;
  ASSERT_EQ(s.lines.size(), 2u);
  // Skipped lines still count: boot comes after a comment and an empty line.
  EXPECT_EQ(s.lines[0].number, 3);
  EXPECT_EQ(s.lines[0].text, "boot");
  EXPECT_EQ(s.lines[1].number, 5);
  EXPECT_EQ(s.lines[1].words, (std::vector<std::string>{"advance", "2"}));
}

TEST(ParseScript, ReportsTheLineOfASplitError) {
  ParsedScript s = parse_script("boot\nadvance 1\nexpect log \"open\n");
  EXPECT_EQ(s.error_line, 3);
  EXPECT_NE(s.error.find("unterminated"), std::string::npos);
}

// A parser that finished a line only on seeing its newline would lose frames 3 here.
TEST(ParseScript, LastLineWithoutNewline) {
  ParsedScript s = parse_script("boot\nframes 3");
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[1].number, 2);
}

}  // namespace
}  // namespace rr::scenario
