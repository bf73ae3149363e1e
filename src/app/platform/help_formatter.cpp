/*
 * Turns the names and descriptions that CLI11 holds into rows of fixed width. The HelpFormatter
 * overrides fetch the strings and pass them to help_row or straight to wrap_words, and help_row
 * itself leaves the breaking of text to wrap_words. Widths count bytes, so a UTF-8 character of
 * several bytes uses up more than one column.
 */
#include "app/platform/help_formatter.hpp"

#include <sstream>

namespace rr::app {
std::string help_row(const std::string& label, const std::string& text, int column) {
  const int indent = 2;
  std::string out(indent, ' ');
  out += label;
  std::vector<std::string> lines = wrap_words(text, kHelpWidth - column);
  // A label that reaches the column would touch the text. With column 26 and the indent of two, a
  // label of 23 characters is padded to 26, while one of 24 already pushes the text to the next
  // line.
  if (static_cast<int>(out.size()) >= column && !lines.empty()) {
    out += "\n";
    out += std::string(column, ' ');
  } else if (!lines.empty()) {
    out.resize(column, ' ');
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += std::string(column, ' ');
    out += lines[i] + "\n";
  }
  if (lines.empty()) out += "\n";
  return out;
}

std::vector<std::string> wrap_words(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      // The 1 is the space before the word. An empty line takes a word of any length, so no blank
      // line is pushed ahead of an overlong one.
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    // A blank paragraph leaves no line behind.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string option_label(const CLI::Option& opt) {
  if (opt.get_positional()) return opt.get_name(true, false);
  std::string names = opt.get_name(false, true);  // "-h,--help"
  std::string label;
  for (char ch : names) label += ch == ',' ? std::string(", ") : std::string(1, ch);
  // The value's name as given to type_name(): the checks carry no description of their own.
  if (opt.get_type_size() != 0 && !opt.get_type_name().empty()) label += " " + opt.get_type_name();
  return label;
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool) const {
  return help_row(option_label(*opt), opt->get_description(), kHelpColumn);
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
  return help_row(sub->get_name(), sub->get_description(), kHelpColumn);
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  std::string out;
  for (const std::string& line : wrap_words(app->get_description(), kHelpWidth)) out += line + "\n";
  return out;
}

}  // namespace rr::app
