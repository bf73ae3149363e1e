/*
 * Checks a component that types text out one character at a time, with a click for each step. The
 * fixture puts Typing beside a Text and an AudioSource on a child of a panel, and the tests start
 * its routines and advance engine frames by hand. They then compare the successive texts, the
 * number of plays and the routines still running.
 */
#include "platform/common/typing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "support/engine_probe.hpp"

namespace rr {
namespace {

constexpr float kFrame = testing::kFrameDt;

class TypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = engine.create_object("Panel");
    ObjectRef o = engine.create_object("Earning", parent);
    text = o->add_component<Text>().ref<Text>();
    text->text = "before";
    click = o->add_component<AudioSource>().ref<AudioSource>();
    typing = o->add_component<Typing>().ref<Typing>();
    // Creation is completed before the first frame, so the components have been through their
    // start steps when a test launches a routine.
    engine.flush_creation();
    engine.frame(kFrame);  // start steps
  }

  void run_seconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame; a plain cast would drop a
    // frame whenever the division lands just below a whole number.
    testing::run_frames(engine, static_cast<int>(seconds / kFrame + 0.5f));
  }

  // Runs frames until `seconds` have passed, recording every text that differs from the last one.
  std::vector<std::string> record(float seconds) {
    // The text on entry is the first element, so a stretch without changes yields a list of one.
    std::vector<std::string> seen{text->text};
    double until = engine.time().time + seconds;
    while (engine.time().time < until) {
      engine.frame(kFrame);
      if (text->text != seen.back()) seen.push_back(text->text);
    }
    return seen;
  }

  Engine engine;
  ObjectRef parent;
  Ref<Text> text;
  Ref<AudioSource> click;
  Ref<Typing> typing;
};

struct TypeInCase {
  std::string message;
  std::vector<std::string> steps;  // the texts after "before", in order
};

class TypeInSteps : public TypingTest, public ::testing::WithParamInterface<TypeInCase> {};

TEST_P(TypeInSteps, GrowsOneCharacterPerStepWithAClickEach) {
  const TypeInCase& c = GetParam();
  typing->Typer(c.message, 1.0f);
  // Matches the starting text that record() puts first.
  std::vector<std::string> expected{"before"};
  // The first step writes the empty text; an empty message already shows nothing different.
  for (const std::string& s : c.steps)
    if (s != expected.back()) expected.push_back(s);
  EXPECT_EQ(record(2.0f), expected);
  // Clicks follow steps, not visible characters: the five characters of ":  $0" take six steps,
  // counting the one that empties the text.
  EXPECT_EQ(click->plays(), static_cast<int>(c.steps.size()));
  EXPECT_EQ(engine.running_routines(*typing, "TypeIn"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Messages, TypeInSteps,
                         ::testing::Values(TypeInCase{":  $0",
                                                      {"", ":", ": ", ":  ", ":  $", ":  $0"}},
                                           TypeInCase{"", {""}},
                                           // A multi-byte character is one step, never split.
                                           TypeInCase{"$\xC3\xA9", {"", "$", "$\xC3\xA9"}}));

TEST_F(TypingTest, LeavesTheTextAloneUntilTheStartDelayHasPassed) {
  double called = engine.time().time;
  typing->Typer(":  $0", 1.0f);
  while (engine.time().time < called + 0.95) engine.frame(kFrame);
  EXPECT_EQ(text->text, "before");
  EXPECT_EQ(click->plays(), 0);
  // The cap of 120 frames ends the loop even if typing never begins, so the test fails instead of
  // hanging.
  for (int i = 0; i < 120 && text->text == "before"; ++i) engine.frame(kFrame);
  // The first step comes on the first frame at or past the delay, and empties the text.
  EXPECT_GE(engine.time().time, called + 1.0);
  EXPECT_LT(engine.time().time, called + 1.0 + kFrame);
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(click->plays(), 1);
}

TEST_F(TypingTest, TypeOffShrinksToEmptyWithoutClicks) {
  // No Typer call precedes this routine, so the test sets both the message and the shown text
  // itself.
  typing->message = "abc";
  text->text = "abc";
  typing->start_routine("TypeOff");
  EXPECT_EQ(record(1.0f), (std::vector<std::string>{"abc", "ab", "a", ""}));
  EXPECT_EQ(click->plays(), 0);
}

TEST_F(TypingTest, ClearTextHidesTheParentAndEmptiesTheTextAfterFourSeconds) {
  typing->start_routine("clearText");
  run_seconds(3.9f);
  EXPECT_TRUE(parent->active_self());
  EXPECT_EQ(text->text, "before");
  // Brings the total to about 4.1 seconds, just past the four second wait that 3.9 stopped short
  // of.
  run_seconds(0.2f);
  EXPECT_FALSE(parent->active_self());
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(engine.running_routines(*typing, "clearText"), 0u);
}

TEST_F(TypingTest, TwoCallsTypeSideBySide) {
  typing->Typer("ab", 0.5f);
  typing->Typer("ab", 0.5f);
  // The second call does not replace the first. Each routine takes three steps for "ab" (empty,
  // "a", "ab"), which gives the six plays expected below, and both end on the same text.
  EXPECT_EQ(engine.running_routines(*typing, "TypeIn"), 2u);
  run_seconds(1.0f);
  EXPECT_EQ(text->text, "ab");
  EXPECT_EQ(click->plays(), 6);
}

}  // namespace
}  // namespace rr
