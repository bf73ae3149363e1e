/*
 * Wraps the policy into lines once, then shows a window of them that starts at first_line_.
 * Opening and scrolling move that index and show_page redraws from it; lines_ itself changes in
 * set_policy alone.
 */
#include "flow/boot/policy_reader.hpp"

#include <algorithm>
#include <sstream>

#include "flow/ui/widgets.hpp"

namespace rr {

void PolicyReader::describe(TypeBuilder<PolicyReader>& t) {
  t.op("Open", &PolicyReader::Open)
      .op("Close", &PolicyReader::Close)
      .op("ScrollUp", &PolicyReader::ScrollUp)
      .op("ScrollDown", &PolicyReader::ScrollDown)
      .field("Page", &PolicyReader::Page)
      .field("Position", &PolicyReader::Position);
}

void PolicyReader::set_policy(const std::vector<std::string>& paragraphs) {
  lines_.clear();
  for (const std::string& paragraph : paragraphs) {
    // Tests the lines so far, so the first paragraph gets no blank line above it.
    if (!lines_.empty()) lines_.push_back("");
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      // The 1 is the joining space: a line of 64 characters takes a word of 5 (64 + 1 + 5 = 70)
      // but not one of 6. A word longer than kColumns goes uncut on a line of its own.
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > kColumns) {
        lines_.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    // The loop pushes a line when the next word overflows it, so the last one is still pending
    // here.
    if (!line.empty()) lines_.push_back(line);
  }
  first_line_ = 0;
  show_page();
}

void PolicyReader::Open() {
  first_line_ = 0;
  show_page();
  flow::set_shown(object_ref(), true);
}

void PolicyReader::Close() {
  flow::set_shown(object_ref(), false);
}

void PolicyReader::ScrollUp() {
  scroll(-(kLinesPerPage - 1));
}

void PolicyReader::ScrollDown() {
  scroll(kLinesPerPage - 1);
}

void PolicyReader::scroll(int lines) {
  // With 40 lines the last start is 40 - 13 = 27, so paging down from 0 gives 12, 24, 27.
  first_line_ = std::clamp(first_line_ + lines, 0, last_first_line());
  show_page();
}

int PolicyReader::last_first_line() const {
  // A text shorter than a page gives 0, which keeps the clamp's upper bound from falling below its
  // lower one.
  return std::max(0, static_cast<int>(lines_.size()) - kLinesPerPage);
}

void PolicyReader::show_page() {
  // One past the last index shown, which is also that line's number counted from 1; hence Position
  // adds 1 to the start but not to the end.
  int end = std::min(static_cast<int>(lines_.size()), first_line_ + kLinesPerPage);
  std::string page;
  for (int i = first_line_; i < end; ++i) page += (i > first_line_ ? "\n" : "") + lines_[i];
  if (Page) Page->text = page;
  if (Position)
    Position->text = lines_.empty()
                         ? std::string()
                         : "Lines " + std::to_string(first_line_ + 1) + "-" + std::to_string(end) +
                               " of " + std::to_string(lines_.size());
}

}  // namespace rr
