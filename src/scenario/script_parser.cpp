/*
 * Cuts script text into lines and lines into words, noting for each word whether it was quoted.
 * Parsing stops at the first bad line and keeps the lines split before it, so callers must look at
 * the error before using them. Blank and comment lines are counted but not stored, which keeps the
 * numbers equal to those in the script.
 */
#include "scenario/script_parser.hpp"

namespace rr::scenario {

namespace {
bool is_space(char c) {
  // Counting '\r' as space keeps it out of the last word when lines end in "\r\n".
  return c == ' ' || c == '\t' || c == '\r';
}
}  // namespace

bool split_words(std::string_view line, std::vector<std::string>* words, std::vector<bool>* quoted,
                 std::string* error) {
  words->clear();
  quoted->clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    if (is_space(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      size_t open = i++;
      bool closed = false;
      while (i < n) {
        char c = line[i];
        // A backslash before other characters is kept as it is. The bound check comes first, so a
        // backslash at the end of the line reads nothing beyond it.
        if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          word += line[i + 1];
          i += 2;
          continue;
        }
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        word += c;
        ++i;
      }
      if (!closed) {
        *error = "unterminated quote starting at column " + std::to_string(open + 1);
        return false;
      }
      if (i < n && !is_space(line[i]) && line[i] != '#') {
        *error = "text right after a closing quote at column " + std::to_string(i + 1);
        return false;
      }
      // Empty quotes still add a word, so a script can pass empty text.
      words->push_back(std::move(word));
      quoted->push_back(true);
      continue;
    }
    // A '#' ends a word even without a space: "frames 5#x" gives "frames" and "5".
    while (i < n && !is_space(line[i]) && line[i] != '#') {
      if (line[i] == '"') {
        *error =
            "a quote inside a word at column " + std::to_string(i + 1) + " (quote the whole word)";
        return false;
      }
      word += line[i++];
    }
    words->push_back(std::move(word));
    quoted->push_back(false);
  }
  return true;
}

ParsedScript parse_script(std::string_view text) {
  ParsedScript out;
  int number = 0;
  size_t pos = 0;
  // The equal case lets empty text, or the end after a final newline, pass once as an empty line;
  // the break below then ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    ++number;
    ScriptLine line;
    line.number = number;
    std::string error;
    if (!split_words(raw, &line.words, &line.quoted, &error)) {
      out.error = error;
      out.error_line = number;
      return out;
    }
    if (!line.words.empty()) {
      line.text = std::string(raw);
      if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
      out.lines.push_back(std::move(line));
    }
    if (end == text.size()) break;
    pos = end + 1;
  }
  return out;
}

}  // namespace rr::scenario
