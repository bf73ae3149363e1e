// The prompt to turn a phone held upright during a match: when it is up, and that its words are
// readable and on screen at a phone's sizes.
#include <gtest/gtest.h>

#include "app/ui/rotate_prompt.hpp"

namespace rr::app {
namespace {

TEST(RotatePrompt, is_up_only_for_a_touch_screen_held_upright_in_a_match) {
  struct Case {
    const char* name;
    bool touch, match;
    int w, h;
    bool up;
  };
  const Case cases[] = {
      {"a phone upright in a match", true, true, 1170, 2532, true},
      {"a phone sideways in a match", true, true, 2532, 1170, false},
      {"a phone upright in the menus", true, false, 390, 844, false},
      {"a desktop window taller than wide", false, true, 640, 900, false},
      {"a square screen", true, true, 600, 600, false},
      {"no size yet", true, true, 0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rotate_prompt_wanted(c.touch, c.match, c.w, c.h), c.up) << c.name;
}

TEST(RotatePrompt, its_words_are_thumb_readable_and_inside_the_screen) {
  struct Case {
    int w, h;
    float ratio;
  };
  for (const Case& c : {Case{390, 844, 1}, Case{1170, 2532, 3}, Case{240, 320, 1}}) {
    RotatePromptLook look = rotate_prompt_look(c.w, c.h, c.ratio);
    EXPECT_GE(look.px / c.ratio, 12.0f) << c.w << "x" << c.h;
    for (const PixelRect& r : {look.phone, look.text}) {
      EXPECT_GE(r.x, 0) << c.w << "x" << c.h;
      EXPECT_GE(r.y, 0) << c.w << "x" << c.h;
      EXPECT_LE(r.x + r.w, static_cast<float>(c.w)) << c.w << "x" << c.h;
      EXPECT_LE(r.y + r.h, static_cast<float>(c.h)) << c.w << "x" << c.h;
    }
    EXPECT_LE(look.phone.y + look.phone.h, look.text.y) << "the phone above the words";
  }
}

}  // namespace
}  // namespace rr::app
