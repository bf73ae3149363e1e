// Splits a scenario script into command lines: words separated by spaces or tabs, a "double
// quoted" word keeps its spaces (\" and \\ stand for a quote and a backslash inside it), and `#`
// outside quotes starts a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rr::scenario {

struct ScriptLine {
  int number = 0;                  // 1-based line of the script
  std::string text;                // the line as written
  std::vector<std::string> words;  // quotes removed
  std::vector<bool> quoted;        // per word: was it written in quotes
};

// Splits one line. Returns false, with a message in `error`, on an unterminated quote or text
// glued to a quoted word.
bool split_words(std::string_view line, std::vector<std::string>* words, std::vector<bool>* quoted,
                 std::string* error);

struct ParsedScript {
  std::vector<ScriptLine> lines;  // only lines with words
  std::string error;              // empty when the whole script split cleanly
  int error_line = 0;
};

ParsedScript parse_script(std::string_view text);

}  // namespace rr::scenario
