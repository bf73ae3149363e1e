// The frame log and the pass timer behind it: one column per pass with the present last, a
// header saying how the passes were timed, and truthful pass times on a software renderer when
// asked for (glFinish around each pass).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/render/frame_log.hpp"
#include "app/render/pass_timer.hpp"
#include "app/render/render_target.hpp"
#include "app/ui/ui_batch.hpp"
#include "gl_fixture.hpp"

namespace rr::app {
namespace {

// Plain checks of renderer names and of the summed pass times come first, then a log is written to
// a temporary directory and read back, and last a real drawing is timed in a GL context from the
// shared fixture. The pass times travel as one array indexed by Pass, which the log lays out as
// columns after its own leading ones. This helper splits a line on whitespace, so the header and
// the data lines can be counted and compared field by field.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

TEST(PassTimer, software_renderers_are_told_by_name) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The last Mesa name mentions LLVM although a real GPU draws, so looking for "LLVM" alone would
  // answer wrongly. An empty name counts as hardware.
  for (const Case& c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
        Case{"Google SwiftShader", true}, Case{"Software Rasterizer", true},
        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false}, Case{"", false}})
    EXPECT_EQ(is_software_renderer(c.renderer), c.software) << c.renderer;
}

TEST(PassTimer, the_work_of_a_frame_leaves_out_the_present) {
  PassTimes t{};
  t[static_cast<size_t>(Pass::Step)] = 1;
  t[static_cast<size_t>(Pass::Opaque)] = 4;
  t[static_cast<size_t>(Pass::Hud)] = 2;
  t[static_cast<size_t>(Pass::Present)] = 16;  // waiting for the display is no work
  // 1 + 4 + 2 = 7; with the present counted in, the sum would be 23.
  EXPECT_DOUBLE_EQ(work_ms(t), 7);
  EXPECT_STREQ(pass_name(Pass::Present), "present");
  EXPECT_EQ(static_cast<size_t>(Pass::Present), kPassCount - 1) << "the log's last column";
}

TEST(FrameLog, each_line_has_a_field_for_every_column_of_the_header) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "rr_frame_log_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "frames.log").string();
  {
    // The inner scope destroys the log before the file is opened for reading, so the test reads
    // what a finished log leaves behind.
    FrameLog log;
    std::string error;
    ASSERT_TRUE(log.open(path, "glFinish around each pass on llvmpipe", &error)) << error;
    PassTimes t{};
    // A different value per pass makes a misplaced column visible. The last one is 0.5 *
    // kPassCount, and the "4.000" expected below holds for eight passes, so adding a pass changes
    // that figure.
    for (size_t i = 0; i < kPassCount; ++i) t[i] = 0.5 * static_cast<double>(i + 1);
    log.write(0.016, 16.7, 0.75f, t);
    // All pass times are zero here, yet the line must still carry a field for each column.
    log.write(0.033, 17.0, 1.0f, PassTimes{});
  }
  std::ifstream in(path);
  std::string header, method, line;
  ASSERT_TRUE(std::getline(in, header) && std::getline(in, method));
  std::vector<std::string> cols = words(header);
  // The "#" stands apart and counts as a word, so four words come before the passes.
  ASSERT_EQ(cols.size(), 4 + kPassCount) << header;
  EXPECT_EQ(cols[0], "#");
  EXPECT_EQ(cols[1], "time_s");
  EXPECT_EQ(cols[2], "frame_ms");
  EXPECT_EQ(cols[4], "step_ms") << "the columns readers know keep their places";
  EXPECT_EQ(cols.back(), "present_ms");
  EXPECT_EQ(method, "# passes: glFinish around each pass on llvmpipe");
  int lines = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> w = words(line);
    // Data lines have no "#", so field i belongs to header column i + 1: w[1] is the frame_ms of
    // cols[2].
    ASSERT_EQ(w.size(), cols.size() - 1) << line;
    if (lines == 0) {
      EXPECT_EQ(w[1], "16.700");
      EXPECT_EQ(w[2], "0.75");
      EXPECT_EQ(w.back(), "4.000") << "the present, last";
    }
    ++lines;
  }
  EXPECT_EQ(lines, 2);
  FrameLog bad;
  std::string error;
  // The parent directories do not exist, so opening must fail, and the error must name the path.
  EXPECT_FALSE(bad.open((dir / "no" / "such" / "dir" / "f.log").string(), "", &error));
  EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

class PassTimerGl : public testing::GlTest {};

TEST_F(PassTimerGl, sync_mode_times_the_drawing_itself_and_says_so) {
  PassTimer timer;
  timer.init();
  timer.set_sync(true);
  EXPECT_NE(timer.method().find("glFinish"), std::string::npos) << timer.method();
  EXPECT_FALSE(timer.renderer().empty());
  constexpr int kSide = 512;
  RenderTarget target(kSide, kSide);
  ASSERT_TRUE(target.ok());
  target.bind();
  glViewport(0, 0, kSide, kSide);
  FontAtlas font;
  UiBatch batch;
  ASSERT_TRUE(batch.init(font));
  timer.begin_frame();
  timer.begin(Pass::Opaque);
  // Forty translucent layers over the whole target: ten million blended pixels, some
  // milliseconds of a software rasteriser's time, where its timer queries read about 0.05 ms.
  for (int i = 0; i < 40; ++i) batch.rect({0, 0, kSide, kSide}, Color{0.5f, 0.2f, 0.1f, 0.3f});
  // The flush stays between begin and end, so that handing the batched rectangles to GL falls
  // within the timed pass.
  batch.flush(kSide, kSide);
  timer.end(Pass::Opaque);
  timer.begin(Pass::Hud);
  timer.end(Pass::Hud);
  // 2.5 is exact in binary, which lets the check below compare for equality.
  timer.add_cpu(Pass::Present, 2.5);
  // Starting a second frame closes the first, whose times last() then returns.
  timer.begin_frame();
  const PassTimes& t = timer.last();
  EXPECT_GE(t[static_cast<size_t>(Pass::Opaque)], 0.5) << "the drawing, waited for";
  EXPECT_EQ(t[static_cast<size_t>(Pass::Shadow)], 0.0) << "a pass not run";
  EXPECT_EQ(t[static_cast<size_t>(Pass::Present)], 2.5);
}

}  // namespace
}  // namespace rr::app
