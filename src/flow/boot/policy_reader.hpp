// The privacy policy read in the game: a panel showing the shipped policy a page of lines at a
// time, turned by its UP and DOWN buttons (and the mouse wheel in the window), closed by CLOSE or
// Esc. The boot scene's READ POLICY and the main menu's PRIVACY POLICY open it, so the player can
// read what they accept without a network or a browser.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class PolicyReader : public ComponentOf<PolicyReader> {
 public:
  static constexpr const char* kTypeName = "PolicyReader";
  static void describe(TypeBuilder<PolicyReader>& t);

  static constexpr int kLinesPerPage = 13;
  static constexpr int kColumns = 70;  // characters a line, which the page's box holds

  Ref<Text> Page;      // the lines showing
  Ref<Text> Position;  // "Lines 1-11 of 40"

  // The policy's paragraphs, set into lines of at most kColumns characters with a blank line
  // between paragraphs.
  void set_policy(const std::vector<std::string>& paragraphs);
  const std::vector<std::string>& lines() const { return lines_; }
  int first_line() const { return first_line_; }

  void Open();        // shows the panel at the first line
  void Close();       // hides it
  void ScrollUp();    // a page back, keeping one line of the last page
  void ScrollDown();  // a page on, likewise
  // By `lines` (negative: back); stops at either end.
  void scroll(int lines);

 private:
  void show_page();
  int last_first_line() const;

  std::vector<std::string> lines_;
  int first_line_ = 0;
};

}  // namespace rr
