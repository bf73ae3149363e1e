#include "platform/common/ascii_lower.hpp"

#include <gtest/gtest.h>

namespace rr {
namespace {

// Only ASCII letters change case; digits, punctuation and bytes above 127 (UTF-8) pass unchanged.
TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view in, lower, upper;
  };
  const Case cases[] = {
      {"", "", ""},
      {"EngineLoop", "engineloop", "ENGINELOOP"},
      {"Back_Button 2!", "back_button 2!", "BACK_BUTTON 2!"},
      {"\xc3\x89t\xc3\xa9", "\xc3\x89t\xc3\xa9", "\xc3\x89T\xc3\xa9"},  // "Été": only the t
      {std::string_view("a\0Z", 3), std::string_view("a\0z", 3), std::string_view("A\0Z", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ascii_lower(c.in), c.lower) << c.in;
    EXPECT_EQ(ascii_upper(c.in), c.upper) << c.in;
  }
}

}  // namespace
}  // namespace rr
