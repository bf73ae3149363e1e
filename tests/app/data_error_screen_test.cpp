// The screen of a faulty data folder: at every window size each text lies inside the window, the
// texts do not overlap, every fault that does not fit is counted, and the way out is always shown.
#include "app/ui/data_error_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/text_fit.hpp"

namespace rr::app {
namespace {

std::vector<DataFault> faults(size_t n) {
  std::vector<DataFault> out;
  for (size_t i = 0; i < n; ++i)
    out.push_back({"/usr/share/railyard-rumble/data/match/missions.json",
                   "missions[" + std::to_string(i) + "].matchtime", "a number from 1 to 3600",
                   "\"a long value that wraps on a small window, surely\""});
  return out;
}

// How many faults the screen shows: each is its file's line then its message's.
size_t shown_faults(const std::vector<ErrorScreenText>& texts, const std::vector<DataFault>& f) {
  size_t n = 0;
  for (const ErrorScreenText& t : texts) n += !f.empty() && t.text == f[0].file;
  return n;
}

TEST(DataErrorScreen, FitsTheWindowAndCountsWhatIsLeftOut) {
  FontAtlas font;
  std::string path = FontAtlas::default_font_path();
  if (path.empty() || !font.load(path)) GTEST_SKIP() << "no DejaVu font installed";
  struct Size {
    int w, h;
  };
  for (Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
    for (size_t count : {size_t{1}, size_t{3}, size_t{40}}) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + ", " +
                   std::to_string(count) + " faults");
      const std::vector<DataFault> f = faults(count);
      std::vector<ErrorScreenText> texts = data_error_layout(font, f, size.w, size.h);
      ASSERT_GE(texts.size(), 3u);
      float below = 0;
      for (const ErrorScreenText& t : texts) {
        EXPECT_GE(t.box.x, 0);
        EXPECT_GE(t.box.y, below - 0.5f) << t.text << " overlaps the text above it";
        EXPECT_LE(t.box.x + t.box.w, static_cast<float>(size.w));
        EXPECT_LE(t.box.y + t.box.h, static_cast<float>(size.h));
        // Laid out at its own size: nothing is shrunk to fit.
        TextSetting set = fit_text(font, t.text, t.box.w, t.box.h + 0.5f, t.px);
        EXPECT_FLOAT_EQ(set.px, t.px) << t.text;
        below = t.box.y + t.box.h;
      }
      EXPECT_EQ(texts.back().text, "Press any key or click to close.");
      size_t shown = shown_faults(texts, f);
      EXPECT_GE(shown, 1u);
      if (shown < count) {
        const std::string more = "... and " + std::to_string(count - shown) + " more";
        EXPECT_EQ(texts[texts.size() - 2].text.rfind(more, 0), 0u) << texts[texts.size() - 2].text;
      } else {
        EXPECT_EQ(shown, count);
      }
    }
  }
}

TEST(DataErrorScreen, NamesEachFaultsFileAndField) {
  FontAtlas font;
  std::string path = FontAtlas::default_font_path();
  if (path.empty() || !font.load(path)) GTEST_SKIP() << "no DejaVu font installed";
  const std::vector<DataFault> f{
      {"data/match/levels.json", "levels[3].time", "a number above 0", "\"abc\""}};
  std::vector<std::string> texts;
  for (const ErrorScreenText& t : data_error_layout(font, f, 1280, 720)) texts.push_back(t.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "data/match/levels.json"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "levels[3].time: expected a number above 0, found \"abc\""),
            texts.end());
}

}  // namespace
}  // namespace rr::app
