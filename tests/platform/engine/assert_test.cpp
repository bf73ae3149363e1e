// The assert handler: abort with message and place, or one log line per place, and the engine's
// own invariants reaching it.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/assert.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

// The assert mode outlasts a single test, so it is saved before and restored after each one;
// otherwise a test that picks LogOnce would change how later asserts behave.
class AssertHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    // In this style the child process runs the test binary afresh up to the death statement,
    // instead of carrying on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    saved_ = assert_mode();
  }
  void TearDown() override { set_assert_mode(saved_); }

 private:
  AssertMode saved_ = AssertMode::Abort;
};

int failing_check(int& evaluations) {
  // The condition has a side effect so that evaluations can be counted. Starting from 0 it gives 1
  // and fails; starting from -5 it gives -4 and passes.
  RR_ASSERT(++evaluations < 0, "evaluations stay negative");
  // Yields the line of the assert, so this statement must stay directly below it.
  return __LINE__ - 1;
}

TEST_F(AssertHandler, AbortModeDiesWithMessageConditionAndPlace) {
  set_assert_mode(AssertMode::Abort);
  int evaluations = 0;
  EXPECT_DEATH(failing_check(evaluations),
               "Assertion failed: evaluations stay negative \\(\\+\\+evaluations < 0\\) at "
               ".*assert_test\\.cpp:[0-9]+");
}

TEST_F(AssertHandler, LogOnceModeReportsEachPlaceOnceAndReturns) {
  set_assert_mode(AssertMode::LogOnce);
  // Silences the console while asserts fail on purpose; it is switched back on before the checks,
  // so their output is not affected.
  Log::set_stderr(false);
  LogCapture log;
  int evaluations = 0;
  int line = 0;
  for (int i = 0; i < 3; ++i) line = failing_check(evaluations);
  RR_ASSERT(evaluations == 0, "a second place");
  Log::set_stderr(true);

  EXPECT_EQ(evaluations, 3) << "the condition is evaluated once per pass";
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 2u) << "one line per place, however often it fails";
  std::string place = std::string(__FILE__) + ":" + std::to_string(line);
  EXPECT_EQ(lines[0],
            "Assertion failed: evaluations stay negative (++evaluations < 0) at " + place);
  EXPECT_NE(lines[1].find("a second place (evaluations == 0)"), std::string::npos) << lines[1];
}

TEST_F(AssertHandler, PassingAssertSaysNothing) {
  set_assert_mode(AssertMode::LogOnce);
  LogCapture log;
  int evaluations = -5;
  failing_check(evaluations);
  EXPECT_EQ(evaluations, -4);
  EXPECT_EQ(log.size(), 0u);
}

TEST_F(AssertHandler, EngineRefusesAFrameInsideAFrame) {
  set_assert_mode(AssertMode::Abort);
  // The engine is built inside the statement, so it exists in the child process that is expected
  // to die.
  EXPECT_DEATH(
      {
        Engine engine;
        engine.add_system(Stage::Input, [](Engine& e) { e.frame(0.01f); });
        engine.frame(0.01f);
      },
      "a frame started inside another frame or step");
}

}  // namespace
}  // namespace rr
