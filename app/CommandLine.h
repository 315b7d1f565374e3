#pragma once
// The product's command line: what the user asked for, parsed and checked. Parsing never exits the
// process itself; Program decides what to print and which code to return.
//   bladewood [--headless] [--autoplay[=SKILL]] [--runs N] [--seed S] [--max-seconds T] [--spend]
//             [--data-dir DIR] [--content-dir DIR] [--report FILE] [--record FILE] [--frames N]
//   bladewood --replay FILE [--headless] [--data-dir DIR] [--content-dir DIR] [--report FILE] [--frames N]
//   bladewood save show [--data-dir DIR]     prints the save's XML document
//   bladewood save reset [--data-dir DIR]    moves the save aside, makes a new one
// Options that only the bot uses are refused where nobody would use them (a headless run without
// the bot, a replay, which plays what was recorded), so that a line never silently means less.
#include <cstdint>
#include <optional>
#include <string>

#include "app/autoplay/BotSkill.h"

namespace app {

struct CommandLine {
  static constexpr std::int32_t MAX_RUNS = 10000;
  static constexpr float MAX_SECONDS_LIMIT = 24.0f * 3600.0f;  // game seconds: a day of play per run

  enum class Command { PLAY, SAVE_SHOW, SAVE_RESET };
  Command command = Command::PLAY;

  bool headless = false;
  std::optional<BotSkill> autoplay;       // --autoplay given, with its skill (default good)
  std::optional<std::int32_t> runs;       // runs the bot plays (default 1)
  std::optional<std::uint32_t> seed;      // seed of every random draw (default 0)
  std::optional<float> maxSeconds;        // game seconds after which the bot stops tapping
  bool spend = false;                     // the bot buys upgrade steps between runs
  std::optional<std::uint64_t> frames;    // stop after this many frames
  std::optional<std::string> dataDir;     // where the save file and preferences live
  std::optional<std::string> contentDir;  // the authored data files
  std::optional<std::string> report;      // JSON report of the runs
  std::optional<std::string> record;      // the bot's actions, to replay
  std::optional<std::string> replay;      // a recording to play back instead of the bot

  enum class Outcome { RUN, EXIT_SUCCESS_NOW, EXIT_FAILURE_NOW };
  Outcome outcome = Outcome::RUN;
  std::string message;  // help text or the reason the line was refused

  // Parses argv; on --help or a bad line, `outcome` says to stop and `message` says why.
  static CommandLine Parse(int argc, char** argv);
};

}  // namespace app
