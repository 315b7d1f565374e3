#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::CommandLine;
using Outcome = app::CommandLine::Outcome;
using Command = app::CommandLine::Command;

namespace {

CommandLine ParseWords(std::vector<std::string> words) {
  words.insert(words.begin(), "bladewood");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, GoodLinesAreRead) {
  const CommandLine line = ParseWords({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--seed", "7"});
  EXPECT_EQ(line.outcome, Outcome::RUN);
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.frames, 120u);
  EXPECT_EQ(line.dataDir, "/tmp/x");
  EXPECT_EQ(line.seed, 7u);

  const CommandLine empty = ParseWords({});
  EXPECT_EQ(empty.outcome, Outcome::RUN);
  EXPECT_EQ(empty.command, Command::PLAY);
  EXPECT_FALSE(empty.frames);
}

TEST(CommandLine, TheSaveCommandsAreReadWithTheirFolder) {
  const struct {
    std::vector<std::string> words;
    Command command;
    std::optional<std::string> dataDir;
  } cases[] = {
      {{"save", "show"}, Command::SAVE_SHOW, std::nullopt},
      {{"save", "show", "--data-dir", "/tmp/x"}, Command::SAVE_SHOW, "/tmp/x"},
      {{"--data-dir", "/tmp/y", "save", "reset"}, Command::SAVE_RESET, "/tmp/y"},
      {{"save", "reset", "--data-dir", "/tmp/z"}, Command::SAVE_RESET, "/tmp/z"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseWords(c.words);
    EXPECT_EQ(line.outcome, Outcome::RUN) << line.message;
    EXPECT_EQ(line.command, c.command) << c.words[1];
    EXPECT_EQ(line.dataDir, c.dataDir) << c.words[1];
  }
}

TEST(CommandLine, HelpAndBadLinesStopWithAMessage) {
  const struct {
    std::vector<std::string> words;
    Outcome outcome;
    const char* mentions;
  } cases[] = {
      {{"--help"}, Outcome::EXIT_SUCCESS_NOW, "--headless"},
      {{"--frames", "0"}, Outcome::EXIT_FAILURE_NOW, "at least 1"},
      {{"--frames", "-3"}, Outcome::EXIT_FAILURE_NOW, "at least 1"},
      {{"--frames", "many"}, Outcome::EXIT_FAILURE_NOW, "--frames"},
      {{"--seed", "-1"}, Outcome::EXIT_FAILURE_NOW, "--seed"},
      {{"--no-such-option"}, Outcome::EXIT_FAILURE_NOW, "--no-such-option"},
      {{"save", "--help"}, Outcome::EXIT_SUCCESS_NOW, "reset"},
      {{"save"}, Outcome::EXIT_FAILURE_NOW, "'save show' or 'save reset'"},
      {{"save", "delete"}, Outcome::EXIT_FAILURE_NOW, "delete"},
      {{"save", "show", "--frames", "3"}, Outcome::EXIT_FAILURE_NOW, "--frames"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseWords(c.words);
    EXPECT_EQ(line.outcome, c.outcome) << c.words[0];
    EXPECT_NE(line.message.find(c.mentions), std::string::npos) << line.message;
  }
}

}  // namespace
