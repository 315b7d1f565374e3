/*
 * Checks that a recorded session survives the trip through its JSON text, that its layout stays
 * fixed, and that damaged text is refused with the file, the field and the reason. Most tests
 * start from one sample recording, turn it into text with ToJson and hand that to FromJson; the
 * refusal test first spoils the text in one place. Because those edits search for literal pieces
 * of the sample's text, the sample, the layout and the tables of cases have to change together.
 * Two further tests cover the mapping of taps between screens and the wording of differences
 * between two saves; no test leaves state behind for another.
 */
#include "app/autoplay/Recording.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataError.h"

namespace {

using app::PlayerAction;
using app::Recording;
using Kind = app::PlayerAction::Kind;

// The values sit near the limits the tests probe, so they are not free to change. The seed
// 4000000000 fits an unsigned 32-bit number but not a signed one, and the number of runs is just
// large enough to allow the number of frames: with 900 runs the same frames are refused.
Recording Sample() {
  Recording recording;
  recording.seed = 4000000000u;
  recording.skill = "poor";
  recording.runs = 1000;
  recording.frames = 5000000000ull;  // beyond 32 bits (a thousand long runs): frame numbers are not cut short
  // In order: the tutorial already played, balance 450, best score 320, then pairs of upgrade id
  // and step.
  recording.start = {true, 450, 320, {{100, 1}, {101, 0}}};
  // Frames rise from one action to the next and end at 4999999999, below the 5000000000 frames of
  // the session; reading refuses a list that breaks either rule. Only taps carry a place and only
  // the upgrade carries an id, so the other actions leave those fields at their defaults and still
  // compare equal after reading.
  recording.actions = {{Kind::PLAY, 31, {}, 0},
                       {Kind::TAP, 250, {540.0f, 1200.0f}, 0},
                       {Kind::REPLAY, 900, {}, 0},
                       {Kind::UPGRADE, 930, {}, 101},
                       {Kind::TAP, 4999999999ull, {12.5f, 3.0f}, 0}};
  return recording;
}

// Fields are compared one by one, so a failure names the one that was lost.
TEST(Recording, WhatIsWrittenReadsBackTheSame) {
  const Recording written = Sample();
  const Recording read = Recording::FromJson(written.ToJson(), "session.json");
  EXPECT_EQ(read.seed, written.seed);
  EXPECT_EQ(read.skill, written.skill);
  EXPECT_EQ(read.runs, written.runs);
  EXPECT_EQ(read.frames, written.frames);
  EXPECT_EQ(read.start, written.start);
  EXPECT_EQ(read.actions, written.actions);

  // The smallest recording that reads back: no runs, one frame, no actions. Zero runs are
  // accepted, whereas zero frames are refused.
  const Recording empty;
  EXPECT_TRUE(Recording::FromJson(Recording{empty.seed, "good", 0, 1, {}, {}}.ToJson(), "x").actions.empty());
}

// Leaving the headless screen out of the text means that a missing "screen" has to read back as
// that screen, not as an empty one; the second check holds that half of the rule.
TEST(Recording, TheScreenIsWrittenOnlyOffTheHeadlessOneAndReadsBack) {
  const Recording headless = Sample();
  EXPECT_EQ(headless.ToJson().find("screen"), std::string::npos);
  EXPECT_EQ(Recording::FromJson(headless.ToJson(), "x").screen, Recording::HEADLESS_SCREEN);

  Recording windowed = Sample();
  windowed.screen = {540.0f, 960.0f};
  const std::string text = windowed.ToJson();
  // The size is written in whole pixels, without a decimal point, and stands just before "start".
  // Tap places differ: they keep their decimals, as in 540.0.
  EXPECT_NE(text.find("\n  \"screen\": {\"width\":540,\"height\":960},\n  \"start\""), std::string::npos) << text;
  const Recording read = Recording::FromJson(text, "x");
  EXPECT_EQ(read.screen, windowed.screen);
  EXPECT_EQ(read.actions, windowed.actions);
}

// A tap lands on the same point of the reference canvas on any screen: the canvas is scaled to fit
// and centred between bars on the long side.
TEST(Recording, ATapIsMappedOntoTheSamePointOfTheCanvas) {
  // Each case runs from a tap on one screen to the same canvas point on another. In the square
  // window the scale is 1080/1920 = 0.5625, so x gives (540 - 236.25) / 0.5625 = 540 and y gives
  // 540 / 0.5625 = 960. From 1200x1920 the bar of 60 is taken off first, which leaves x at 0, and
  // y is scaled by 1280/1920 to 1280.
  const struct {
    const char* name;
    engine::Vector2 from, fromScreen, screen, expected;
  } cases[] = {
      {"the same screen", {540.0f, 1160.0f}, {1080.0f, 1920.0f}, {1080.0f, 1920.0f}, {540.0f, 1160.0f}},
      {"half size", {540.0f, 1160.0f}, {1080.0f, 1920.0f}, {540.0f, 960.0f}, {270.0f, 580.0f}},
      {"a third", {0.0f, 1920.0f}, {1080.0f, 1920.0f}, {360.0f, 640.0f}, {0.0f, 640.0f}},
      // 1920x1080: scale 0.5625, the canvas 607.5 wide between bars of 656.25.
      {"landscape", {540.0f, 960.0f}, {1080.0f, 1920.0f}, {1920.0f, 1080.0f}, {960.0f, 540.0f}},
      {"landscape corner", {0.0f, 0.0f}, {1080.0f, 1920.0f}, {1920.0f, 1080.0f}, {656.25f, 0.0f}},
      // 1080x1080: bars of 236.25 either side; back from it onto the headless screen.
      {"from a square window", {236.25f + 303.75f, 540.0f}, {1080.0f, 1080.0f}, {1080.0f, 1920.0f}, {540.0f, 960.0f}},
      // 1200x1920: bars of 60; 720x1280 has none.
      {"from bars to none", {60.0f, 1920.0f}, {1200.0f, 1920.0f}, {720.0f, 1280.0f}, {0.0f, 1280.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bars of the screen the tap came from are removed before scaling, and those of the target
    // are added after it, so swapping the two screens gives another point. The tolerance of 0.01
    // pixel leaves room for float rounding.
    const engine::Vector2 mapped = Recording::MapTap(c.from, c.fromScreen, c.screen);
    EXPECT_NEAR(mapped.x, c.expected.x, 0.01f);
    EXPECT_NEAR(mapped.y, c.expected.y, 0.01f);
  }
}

TEST(Recording, TheValuesSetAreWrittenOnlyWhenThereAreSomeAndReadBack) {
  EXPECT_EQ(Sample().ToJson().find("overrides"), std::string::npos) << "a recording of the files' own data is as it was";

  Recording set = Sample();
  std::string error;
  // The second value is a JSON string with quotes of its own, which have to be escaped once more
  // inside the recording's list; the first is a bare number.
  for (const char* text : {"world.json:/player/baseHealth=1", "enemies.json:/kinds/0/name=\"wolf\""}) {
    set.overrides.push_back(*app::ContentOverride::Parse(text, &error));
  }
  const std::string text = set.ToJson();
  EXPECT_NE(text.find("\n  \"overrides\": [\"world.json:/player/baseHealth=1\",\"enemies.json:/kinds/0/name=\\\"wolf\\\"\"],\n"),
            std::string::npos)
      << text;
  const Recording read = Recording::FromJson(text, "x");
  // This has to stop the test on a wrong count, since the loop below indexes both lists by the
  // size of the one read.
  ASSERT_EQ(read.overrides.size(), 2u);
  for (std::size_t i = 0; i < read.overrides.size(); ++i) EXPECT_EQ(read.overrides[i].Text(), set.overrides[i].Text());
  EXPECT_EQ(read.actions, set.actions);
}

TEST(Recording, TheFileListsOneActionPerLineAfterTheSessionsFigures) {
  const std::string text = Sample().ToJson();
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with these lines, in this order.
  EXPECT_EQ(text.rfind("{\n  \"format\": \"bladewood-recording\",\n  \"version\": 1,\n  \"seed\": 4000000000,", 0), 0u)
      << text;
  // The newlines on both sides prove that the action has a line to itself; the trailing comma
  // shows that another action follows.
  EXPECT_NE(text.find("\n    {\"frame\":250,\"action\":\"tap\",\"x\":540.0,\"y\":1200.0},\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    {\"frame\":930,\"action\":\"upgrade\",\"id\":101},\n"), std::string::npos) << text;
}

TEST(Recording, ABadFileIsRefusedWithTheFieldAndTheReason) {
  const std::string good = Sample().ToJson();
  // Spoils a copy of the good text in one place and leaves the original for the next case. Only
  // the first occurrence is changed: removing the "y" of 1200.0 hits the first tap, which is why
  // that case expects /actions/1. If the piece is not found, the check fails at once, so a changed
  // layout cannot turn a case into an unspoilt text unnoticed.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // The path is a JSON pointer with list positions counted from 0, and is empty when the document
  // as a whole is at fault. The misspelt-field cases keep the correct field beside the wrong one,
  // so the complaint is about the unknown key and not about a missing one. Moving the replay from
  // frame 900 to 100 puts it before the tap at 250, and the later action is the one named.
  const struct {
    const char* name;
    std::string text;
    const char* path;
    const char* reason;
  } cases[] = {
      {"not JSON", "{\"format\": ", "", "not valid JSON"},
      {"not an object", "[1, 2]", "", "must be an object"},
      {"another kind of file", replaced("bladewood-recording", "bladewood-report"), "/format", "bladewood-recording"},
      {"a later version", replaced("\"version\": 1", "\"version\": 2"), "/version", "version 2"},
      {"a negative seed", replaced("4000000000", "-4"), "/seed", "negative"},
      {"an unknown skill", replaced("\"poor\"", "\"lucky\""), "/skill", "perfect, good, poor or REACTION:ACCURACY"},
      {"no frames", replaced("\"frames\": 5000000000,", ""), "/frames", "missing field"},
      {"zero frames", replaced("\"frames\": 5000000000", "\"frames\": 0"), "/frames", "at least 1"},
      {"runs as text", replaced("\"runs\": 1000", "\"runs\": \"2\""), "/runs", "whole number"},
      {"negative runs", replaced("\"runs\": 1000", "\"runs\": -1"), "/runs", "negative"},
      {"more runs than a session plays", replaced("\"runs\": 1000", "\"runs\": 2147483647"), "/runs", "at most 10000"},
      // A thousand runs of a day each, and the wait before one counts as stuck, last 5.22e9 frames.
      {"more frames than the runs last", replaced("\"runs\": 1000", "\"runs\": 900"), "/frames", "at most"},
      {"frames for ever", replaced("\"frames\": 5000000000", "\"frames\": 1000000000000"), "/frames", "at most"},
      {"no start", replaced("\"start\"", "\"begin\""), "/start", "missing field"},
      {"an unknown action", replaced("\"replay\"", "\"pause\""), "/actions/2/action", "tap, play, replay, upgrade"},
      {"a tap on the first frame", replaced("\"frame\":250", "\"frame\":1"), "/actions/1/frame", "at least 2"},
      {"a tap without its place", replaced(",\"y\":1200.0", ""), "/actions/1/y", "missing field"},
      {"an upgrade without its id", replaced(",\"id\":101", ""), "/actions/3/id", "missing field"},
      {"actions out of order", replaced("\"frame\":900", "\"frame\":100"), "/actions/2/frame", "order performed"},
      {"a screen that is a number", replaced("\"start\"", "\"screen\": 540, \"start\""), "/screen", "object"},
      {"a screen without its height", replaced("\"start\"", "\"screen\": {\"width\": 540}, \"start\""),
       "/screen/height", "missing field"},
      {"a screen of no pixels", replaced("\"start\"", "\"screen\": {\"width\": 0, \"height\": 960}, \"start\""),
       "/screen/width", "between 1 and 100000"},
      {"a screen wider than any", replaced("\"start\"", "\"screen\": {\"width\": 540, \"height\": 200000}, \"start\""),
       "/screen/height", "between 1 and 100000"},
      {"a screen of part pixels", replaced("\"start\"", "\"screen\": {\"width\": 540.5, \"height\": 960}, \"start\""),
       "/screen/width", "whole"},
      {"values set that are no list", replaced("\"start\"", "\"overrides\": \"world.json:/a=1\", \"start\""), "/overrides",
       "list"},
      {"a value set in no form", replaced("\"start\"", "\"overrides\": [\"world.json\"], \"start\""), "/overrides/0",
       "FILE:/json/pointer=VALUE"},
      {"a field set twice", replaced("\"start\"", "\"overrides\": [\"world.json:/a=1\", \"world.json:/a=2\"], \"start\""),
       "/overrides/1", "set before"},
      {"an action after the last frame", replaced("4999999999", "5000000001"), "/actions/4/frame", "last frame"},
      // A key no field of the format has is a typo: the session would replay without what it meant.
      {"a misspelt optional field", replaced("\"start\"", "\"overides\": [\"world.json:/a=1\"], \"start\""),
       "/overides", "unknown field; the nearest known field is \"overrides\""},
      {"a field of no recording", replaced("\"start\"", "\"speed\": 2, \"start\""), "/speed",
       "unknown field; the nearest known field is \"seed\""},
      {"a misspelt field of the start", replaced("\"best_score\"", "\"best_score\": 0, \"bestscore\""),
       "/start/bestscore", "the nearest known field is \"best_score\""},
      {"a misspelt field of an upgrade", replaced("\"step\"", "\"stepp\": 1, \"step\""), "/start/upgrades/0/stepp",
       "the nearest known field is \"step\""},
      {"a misspelt field of the screen", replaced("\"start\"", "\"screen\": {\"width\": 540, \"height\": 960, \"heigth\": 9}, \"start\""),
       "/screen/heigth", "the nearest known field is \"height\""},
      {"a place on an action that is no tap", replaced("{\"frame\":900,\"action\":\"replay\"", "{\"frame\":900,\"action\":\"replay\",\"x\":1"),
       "/actions/2/x", "unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Recording::FromJson(c.text, "session.json");
      // Reached only when nothing was thrown. It marks the test as failed but lets the loop go on,
      // so one run shows every case that is wrongly accepted.
      ADD_FAILURE() << "read without complaint";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.File(), "session.json");
      // The path must match exactly, while the reason need only contain the expected words, so its
      // wording may grow without touching the table.
      EXPECT_EQ(error.Path(), c.path);
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
    }
  }
}

TEST(Recording, AFileThatIsNotThereIsRefusedByName) {
  try {
    Recording::Read("/nonexistent/session.json");
    ADD_FAILURE() << "read without complaint";
  } catch (const engine::DataError& error) {
    // The error carries the path as it was given, not just the last part of it.
    EXPECT_EQ(error.File(), "/nonexistent/session.json");
    EXPECT_NE(error.Reason().find("cannot be opened"), std::string::npos);
  }
}

TEST(Recording, DifferencesNameWhatTheSavesDoNotShare) {
  // The recorded state goes first and the present one second; the words "then" and "now" follow
  // that order. Equal states give an empty text, which callers can test for. Upgrade 100 moves
  // from step 0 to 1, yet the text says only that steps differ, without naming them.
  const Recording::Start recorded{false, 0, 0, {{100, 0}}};
  EXPECT_EQ(Recording::Differences(recorded, recorded), "");
  EXPECT_EQ(Recording::Differences(recorded, {true, 75, 40, {{100, 1}}}),
            "the tutorial was not played then and is played now; balance 0 then, 75 now; best score 0 then, 40 now; "
            "other upgrade steps");
}

}  // namespace
