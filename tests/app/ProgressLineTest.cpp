/*
 * Drives a ProgressLine with made-up times over a temporary file and reads back what it wrote, so
 * neither a real clock nor a terminal is needed.
 */
#include "app/ProgressLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using app::ProgressLine;

// Reading on to the end of the file matters: it leaves the position after the text, so what Finish
// writes later is appended and the second reading comes out longer.
std::string Written(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Counts by the prefix each shown line carries, not by line breaks.
std::size_t Lines(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("bladewood:"); at != std::string::npos; at = text.find("bladewood:", at + 1)) ++count;
  return count;
}

TEST(ProgressLine, ShowsAtMostOneLineASecondAfterTheFirstSecondsAndOnlyOnATerminal) {
  const struct {
    bool terminal;
    std::vector<double> updates;  // real seconds since the start
    std::size_t lines;
  } cases[] = {
      {true, {0.5, 1.0, 2.9}, 0},                       // a short session shows nothing
      {true, {3.0, 3.2, 3.9, 4.0, 4.5, 5.1}, 3},        // 3.0, 4.0, 5.1
      {true, {10.0, 10.99, 11.0}, 2},
      {false, {3.0, 4.0, 5.0, 60.0}, 0},                // not a terminal: nothing at all
  };
  for (const auto& c : cases) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ProgressLine progress(file, c.terminal, 100);
    // With 12 runs done the current one is run 13, and 45.2 s must read as 45.
    for (const double now : c.updates) progress.Update(now, 12, 45.2f);
    const std::string shown = Written(file);
    EXPECT_EQ(Lines(shown), c.lines) << shown;
    if (c.lines > 0) {
      EXPECT_NE(shown.find("12 of 100 runs done; run 13 at 45 s of game time"), std::string::npos) << shown;
    }
    progress.Finish();
    const std::string finished = Written(file);
    EXPECT_EQ(finished.size() > shown.size(), c.lines > 0) << "the line is cleared once the session ends";
    std::fclose(file);
  }
}

}  // namespace
