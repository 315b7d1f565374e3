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
  EXPECT_FALSE(empty.autoplay);
  EXPECT_FALSE(empty.seed);
}

TEST(CommandLine, TheBotsOptionsAreRead) {
  const CommandLine line =
      ParseWords({"--headless", "--autoplay=poor", "--runs", "3", "--seed", "4294967295", "--max-seconds", "42.5",
                  "--spend", "--content-dir", "/c", "--report", "r.json", "--record", "s.json"});
  EXPECT_EQ(line.outcome, Outcome::RUN) << line.message;
  ASSERT_TRUE(line.autoplay);
  EXPECT_EQ(line.autoplay->level, app::BotSkill::Level::POOR);
  EXPECT_EQ(line.runs, 3);
  EXPECT_EQ(line.seed, 4294967295u);
  EXPECT_EQ(line.maxSeconds, 42.5f);
  EXPECT_TRUE(line.spend);
  EXPECT_EQ(line.contentDir, "/c");
  EXPECT_EQ(line.report, "r.json");
  EXPECT_EQ(line.record, "s.json");

  const struct {
    std::vector<std::string> words;
    app::BotSkill::Level level;
  } skills[] = {
      {{"--autoplay"}, app::BotSkill::Level::GOOD},
      {{"--autoplay=perfect"}, app::BotSkill::Level::PERFECT},
      {{"--autoplay", "--headless"}, app::BotSkill::Level::GOOD},
  };
  for (const auto& c : skills) {
    const CommandLine parsed = ParseWords(c.words);
    ASSERT_TRUE(parsed.autoplay) << parsed.message;
    EXPECT_EQ(parsed.autoplay->level, c.level);
  }

  const CommandLine replay = ParseWords({"--replay", "s.json", "--headless", "--report", "r.json", "--frames", "9"});
  EXPECT_EQ(replay.outcome, Outcome::RUN) << replay.message;
  EXPECT_EQ(replay.replay, "s.json");
  // Without --headless the bot plays anyway (there is no window yet): its options are welcome.
  EXPECT_EQ(ParseWords({"--runs", "2", "--spend"}).outcome, Outcome::RUN);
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
      {{"--autoplay=lucky"}, Outcome::EXIT_FAILURE_NOW, "'lucky' is not a skill: use perfect, good or poor"},
      {{"--runs", "0"}, Outcome::EXIT_FAILURE_NOW, "--runs"},
      {{"--runs", "-2"}, Outcome::EXIT_FAILURE_NOW, "between 1 and 10000"},
      {{"--runs", "10001"}, Outcome::EXIT_FAILURE_NOW, "between 1 and 10000"},
      {{"--runs", "two"}, Outcome::EXIT_FAILURE_NOW, "--runs"},
      {{"--seed", "4294967296"}, Outcome::EXIT_FAILURE_NOW, "between 0 and 4294967295"},
      {{"--max-seconds", "0"}, Outcome::EXIT_FAILURE_NOW, "T must be above 0"},
      {{"--max-seconds", "-5"}, Outcome::EXIT_FAILURE_NOW, "T must be above 0"},
      {{"--max-seconds", "nan"}, Outcome::EXIT_FAILURE_NOW, "--max-seconds"},
      {{"--max-seconds", "inf"}, Outcome::EXIT_FAILURE_NOW, "--max-seconds"},
      {{"--max-seconds", "86401"}, Outcome::EXIT_FAILURE_NOW, "at most 86400"},
      {{"--report", ""}, Outcome::EXIT_FAILURE_NOW, "--report"},
      {{"--replay"}, Outcome::EXIT_FAILURE_NOW, "--replay"},
      {{"--report", "a.json", "--record", "a.json"}, Outcome::EXIT_FAILURE_NOW, "overwrite the recording"},
      {{"--headless", "--runs", "2"}, Outcome::EXIT_FAILURE_NOW, "--runs is for the bot: add --autoplay"},
      {{"--headless", "--spend"}, Outcome::EXIT_FAILURE_NOW, "--spend is for the bot"},
      {{"--headless", "--record", "s.json"}, Outcome::EXIT_FAILURE_NOW, "--record is for the bot"},
      {{"--replay", "s.json", "--autoplay"}, Outcome::EXIT_FAILURE_NOW, "--autoplay cannot go with --replay"},
      {{"--replay", "s.json", "--seed", "3"}, Outcome::EXIT_FAILURE_NOW, "--seed cannot go with --replay"},
      {{"--replay", "s.json", "--runs", "3"}, Outcome::EXIT_FAILURE_NOW, "--runs cannot go with --replay"},
      {{"--replay", "s.json", "--record", "t.json"}, Outcome::EXIT_FAILURE_NOW, "--record cannot go with --replay"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseWords(c.words);
    EXPECT_EQ(line.outcome, c.outcome) << c.words[0];
    EXPECT_NE(line.message.find(c.mentions), std::string::npos) << c.mentions << " in: " << line.message;
  }
}

}  // namespace
