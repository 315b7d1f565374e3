/*
 * Checks that text with tags becomes plain text plus a list of styled runs, and that a tag which
 * does not fit stays visible as ordinary text. Most tests go through a Label, whose own bold, size
 * and colour style whatever the tags leave open, and compare its runs after flattening them into
 * StyledText. The last test calls the parser directly with a large set of generated strings and
 * checks only the rules that hold for any input.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextParser.h"

using engine::Color;
using engine::Label;
using engine::RichTextParser;
using engine::TextRun;

namespace {

// A run as a test reads it: its text and resolved style.
struct StyledText {
  // The defaults below are the style a new Label gives to untagged text, so a table row spells out
  // only what its tags change.
  std::string text;
  bool bold = false;
  bool italic = false;
  Color color = Color::White();
  float size = 36.0f;
  // Compares text and style member by member, so colours and sizes must match exactly, without a
  // tolerance.
  bool operator==(const StyledText&) const = default;
};
// Lets gtest print a readable run when a comparison fails. It has to share the namespace of
// StyledText to be found there.
std::ostream& operator<<(std::ostream& out, const StyledText& run) {
  return out << "{\"" << run.text << "\" b" << run.bold << " i" << run.italic << " rgba(" << run.color.r << ","
             << run.color.g << "," << run.color.b << "," << run.color.a << ") size " << run.size << "}";
}

constexpr Color RED{1, 0, 0, 1};
// The alpha byte 80 in hex is 128, hence 128 / 255.
constexpr Color HALF_GREEN{0, 1, 0, 128.0f / 255.0f};

StyledText Plain(std::string text) { return {std::move(text)}; }
StyledText Bold(std::string text) { return {std::move(text), true}; }
StyledText Italic(std::string text) { return {std::move(text), false, true}; }

struct RichCase {
  const char* text;
  std::string plain;
  std::vector<StyledText> runs;
};

// Tags must nest: a closing tag counts only if it matches the innermost open one. In
// "<b><i>x</b></i>" the </b> meets an open <i> and stays text, </i> then closes the italics, and
// <b> is left unclosed and becomes text too. Neighbouring runs of equal style are joined, and a
// tag pair around nothing yields no run.
const RichCase RICH_CASES[] = {
    {"", "", {}},
    {"plain words", "plain words", {Plain("plain words")}},
    {"<b>bold</b> normal", "bold normal", {Bold("bold"), Plain(" normal")}},
    {"<i>lean</i>", "lean", {Italic("lean")}},
    {"<b><i>both</i></b>", "both", {{"both", true, true}}},
    {"<b>a<i>b</i>c</b>d", "abcd", {Bold("a"), {"b", true, true}, Bold("c"), Plain("d")}},
    {"<color=#FF0000>red</color>", "red", {{"red", false, false, RED}}},
    {"<color=#ff0000>lower-case hex</color>", "lower-case hex", {{"lower-case hex", false, false, RED}}},
    {"<color=#00FF0080>half</color>", "half", {{"half", false, false, HALF_GREEN}}},
    {"<size=48>big</size> <size=12.5>small</size>", "big small",
     {{"big", false, false, Color::White(), 48}, Plain(" "), {"small", false, false, Color::White(), 12.5f}}},
    {"<color=#FF0000><b>x</b>y</color>", "xy", {{"x", true, false, RED}, {"y", false, false, RED}}},
    {"<b></b>", "", {}},
    {"<b>a</b><b>b</b>", "ab", {Bold("ab")}},
    // Shown literally: unclosed, stray, unknown, malformed, mismatched.
    {"<b>unclosed", "<b>unclosed", {Plain("<b>unclosed")}},
    {"</b>stray", "</b>stray", {Plain("</b>stray")}},
    {"<u>under</u>", "<u>under</u>", {Plain("<u>under</u>")}},
    {"<B>upper</B>", "<B>upper</B>", {Plain("<B>upper</B>")}},
    {"<color=red>x</color>", "<color=red>x</color>", {Plain("<color=red>x</color>")}},
    {"<color=#12345>x</color>", "<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
    {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
    {"<size=-3>x</size>", "<size=-3>x</size>", {Plain("<size=-3>x</size>")}},
    {"<size=0>x</size>", "<size=0>x</size>", {Plain("<size=0>x</size>")}},
    {"<size=big>x</size>", "<size=big>x</size>", {Plain("<size=big>x</size>")}},
    {"a < b > c", "a < b > c", {Plain("a < b > c")}},
    {"<b", "<b", {Plain("<b")}},
    {"<", "<", {Plain("<")}},
    {"<<b>>x</b>", "<>x", {Plain("<"), Bold(">x")}},
    {"<b><i>x</b></i>", "<b>x</b>", {Plain("<b>"), Italic("x</b>")}},
    {"<b>x</i></b>", "x</i>", {Bold("x</i>")}},
};

std::vector<StyledText> RunsOf(const Label& label) {
  std::vector<StyledText> runs;
  for (const TextRun& run : label.Runs()) {
    // The run's text is copied into a string of its own, so the result does not depend on later
    // changes to the label.
    runs.push_back({std::string(label.RunText(run)), run.bold, run.italic, run.color, run.size});
  }
  return runs;
}

class LabelTest : public ::testing::Test {
protected:
  LabelTest() : label(scene.CreateObject("Label").AddComponent<Label>()) {}
  // Must be declared before label: members are initialised in this order, and label is bound to a
  // component created in this scene.
  engine::Scene scene;
  Label& label;
};

TEST_F(LabelTest, RichTextBecomesPlainTextAndStyledRuns) {
  for (const RichCase& test : RICH_CASES) {
    // One label serves all rows, so each SetText must also replace the runs left by the row
    // before.
    label.SetText(test.text);
    EXPECT_EQ(label.Text(), test.text);
    EXPECT_EQ(label.PlainText(), test.plain) << test.text;
    EXPECT_EQ(RunsOf(label), test.runs) << test.text;
  }
}

TEST_F(LabelTest, WithRichTextOffTheTagsAreText) {
  label.SetRichText(false);
  label.SetText("<b>x</b>");
  EXPECT_EQ(label.PlainText(), "<b>x</b>");
  EXPECT_EQ(RunsOf(label), (std::vector<StyledText>{Plain("<b>x</b>")}));
  // No new SetText follows, so the label has to parse again from the tagged text it kept.
  label.SetRichText(true);
  EXPECT_EQ(label.PlainText(), "x") << "switching it on parses the same text";
}

TEST_F(LabelTest, TheLabelsDefaultsStyleTheTextOutsideTags) {
  label.SetBold(true);
  label.SetFontSize(50);
  label.SetColor(RED);
  label.SetText("a<i>b</i><color=#00FF0080>c</color>");
  // Tags override one property at a time: c takes its colour from the tag but keeps the label's
  // bold and its size of 50.
  EXPECT_EQ(RunsOf(label), (std::vector<StyledText>{{"a", true, false, RED, 50},
                                             {"b", true, true, RED, 50},
                                             {"c", true, false, HALF_GREEN, 50}}));
  label.SetColor(Color::Black());
  EXPECT_EQ(RunsOf(label)[0].color, Color::Black()) << "a colour change restyles the untagged runs";
  EXPECT_EQ(RunsOf(label)[2].color, HALF_GREEN);
}

TEST_F(LabelTest, TheSameTextIsNotParsedAgain) {
  label.SetText("<b>42</b>");
  const auto parses = label.ParseCount();
  label.SetText("<b>42</b>");
  // Handing the label its own text back counts as no change either.
  label.SetText(label.Text());
  EXPECT_EQ(label.ParseCount(), parses);
  label.SetText("<b>43</b>");
  EXPECT_EQ(label.ParseCount(), parses + 1);
  EXPECT_EQ(label.PlainText(), "43");
}

TEST(RichTextParser, NeverFailsOnAnyTextMadeOfTagPieces) {
  // Every string of up to four pieces: each parses, and the runs cover the plain text exactly.
  const char* pieces[] = {"<b>", "</b>", "<i>", "</i>", "<color=#FF000080>", "</color>", "<size=9>", "</size>",
                          "<", ">", "x", "<b", "=", "/"};
  RichTextParser parser;
  std::string plain;
  std::vector<TextRun> runs;
  std::vector<std::size_t> index(4, 0);
  const std::size_t count = std::size(pieces);
  // The 14 pieces in four places give 14^4 = 38416 strings.
  for (std::size_t combination = 0; combination < count * count * count * count; ++combination) {
    std::string text;
    // Reads combination as a number in base 14, lowest digit first. Combination 15 has the digits
    // 1, 1, 0, 0 and gives "</b></b><b><b>".
    for (std::size_t i = 0, rest = combination; i < 4; ++i, rest /= count) text += pieces[rest % count];
    // The parser, plain and runs are reused throughout, so anything left over from an earlier
    // string would break the checks below.
    parser.Parse(text, true, {}, plain, runs);
    std::size_t covered = 0;
    for (const TextRun& run : runs) {
      // Each run must begin where the last one ended, which rules out gaps, overlaps and wrong
      // order; the total after the loop rules out a missing tail.
      ASSERT_EQ(run.start, covered) << text;
      ASSERT_GT(run.length, 0u) << text;
      covered += run.length;
    }
    ASSERT_EQ(covered, plain.size()) << text;
    // Parsing only takes tags away, so the plain text can never be longer than its source.
    ASSERT_LE(plain.size(), text.size()) << text;
  }
}

}  // namespace
