#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <vector>

namespace app {

namespace {
// Refuses an empty file or folder name, which would otherwise mean the current folder or nothing.
void RequireName(const std::optional<std::string>& value, const char* option) {
  if (value && value->empty()) throw CLI::ValidationError(option, "give a file or folder name");
}
}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine line;
  CLI::App cli{"Bladewood: strike the enemies on the wooded road in time.", "bladewood"};
  cli.add_flag("--headless", line.headless, "Run without a window or sound, at fixed 1/60 s frames");
  std::optional<std::string> skill;
  cli.add_option("--autoplay", skill, "The bot plays, with the timing of a perfect, good (the default) or poor player")
      ->expected(0, 1)
      ->type_name("[=SKILL]");
  // Read signed, so that a negative count is refused instead of wrapping round to a huge one.
  std::optional<long long> runs;
  cli.add_option("--runs", runs, "Runs the bot plays (default 1)")->type_name("N");
  std::optional<long long> seed;
  cli.add_option("--seed", seed, "Seed of every random draw, so a session can be repeated (default 0)")->type_name("S");
  std::optional<double> maxSeconds;
  cli.add_option("--max-seconds", maxSeconds,
                 "A run still going after T seconds ends: the bot stops tapping (default 300)")
      ->type_name("T");
  cli.add_flag("--spend", line.spend, "The bot buys the cheapest affordable upgrade steps between runs");
  std::optional<long long> frames;
  cli.add_option("--frames", frames, "Stop after N frames (N >= 1; without the bot: run N frames)")->type_name("N");
  const char* dataDirHelp = "Folder of the save file and the preferences";
  cli.add_option("--data-dir", line.dataDir, dataDirHelp)->type_name("DIR");
  cli.add_option("--content-dir", line.contentDir, "Folder of the authored data files (default: the build's data/)")
      ->type_name("DIR");
  cli.add_option("--report", line.report, "Write a JSON report of the runs to FILE")->type_name("FILE");
  cli.add_option("--record", line.record, "Write the bot's taps and presses to FILE, to replay them")->type_name("FILE");
  cli.add_option("--replay", line.replay, "Play back the taps and presses recorded in FILE (no bot)")->type_name("FILE");

  CLI::App* save = cli.add_subcommand("save", "Look at or reset the save file, without playing");
  CLI::App* show = save->add_subcommand("show", "Print the save as its plain XML document");
  CLI::App* reset = save->add_subcommand("reset", "Move the save aside as config.yox.reset-<UTC time> and make a new one");
  // Also accepted after the command words, where a user reaches for it.
  for (CLI::App* command : {show, reset}) command->add_option("--data-dir", line.dataDir, dataDirHelp)->type_name("DIR");

  try {
    cli.parse(argc, argv);
    if (frames) {
      if (*frames < 1) throw CLI::ValidationError("--frames", "N must be at least 1");
      line.frames = static_cast<std::uint64_t>(*frames);
    }
    if (skill) {
      if (skill->empty()) *skill = "good";  // --autoplay alone
      line.autoplay = BotSkill::FromName(*skill);
      if (!line.autoplay) {
        throw CLI::ValidationError("--autoplay", "'" + *skill + "' is not a skill: use " + BotSkill::NAMES);
      }
    }
    if (runs) {
      if (*runs < 1 || *runs > MAX_RUNS) {
        throw CLI::ValidationError("--runs", "N must be between 1 and " + std::to_string(MAX_RUNS));
      }
      line.runs = static_cast<std::int32_t>(*runs);
    }
    if (seed) {
      if (*seed < 0 || *seed > static_cast<long long>(UINT32_MAX)) {
        throw CLI::ValidationError("--seed", "S must be between 0 and " + std::to_string(UINT32_MAX));
      }
      line.seed = static_cast<std::uint32_t>(*seed);
    }
    if (maxSeconds) {
      if (!std::isfinite(*maxSeconds) || *maxSeconds <= 0.0 || *maxSeconds > MAX_SECONDS_LIMIT) {
        throw CLI::ValidationError("--max-seconds", "T must be above 0 and at most " +
                                                        std::to_string(static_cast<int>(MAX_SECONDS_LIMIT)));
      }
      line.maxSeconds = static_cast<float>(*maxSeconds);
    }
    RequireName(line.dataDir, "--data-dir");
    RequireName(line.contentDir, "--content-dir");
    RequireName(line.report, "--report");
    RequireName(line.record, "--record");
    RequireName(line.replay, "--replay");
    if (line.report && (line.report == line.record || line.report == line.replay)) {
      throw CLI::ValidationError("--report", "the report would overwrite the recording: give it another file");
    }

    if (show->parsed()) line.command = Command::SAVE_SHOW;
    if (reset->parsed()) line.command = Command::SAVE_RESET;
    if (save->parsed() && line.command == Command::PLAY) {
      throw CLI::ValidationError("save", "say what to do with the save: 'save show' or 'save reset'");
    }

    // What only the bot uses, named as the user wrote it.
    std::vector<const char*> botOptions;
    if (runs) botOptions.push_back("--runs");
    if (maxSeconds) botOptions.push_back("--max-seconds");
    if (line.spend) botOptions.push_back("--spend");
    if (line.record) botOptions.push_back("--record");
    if (line.replay) {
      if (line.autoplay) botOptions.insert(botOptions.begin(), "--autoplay");
      if (seed) botOptions.push_back("--seed");
      if (!botOptions.empty()) {
        throw CLI::ValidationError(std::string(botOptions.front()) +
                                   " cannot go with --replay, which plays the recording with the seed and the runs it "
                                   "was made with");
      }
    } else if (line.headless && !line.autoplay && !botOptions.empty()) {
      throw CLI::ValidationError(std::string(botOptions.front()) +
                                 " is for the bot: add --autoplay (with --headless alone nobody plays)");
    }
  } catch (const CLI::CallForHelp&) {
    line.outcome = Outcome::EXIT_SUCCESS_NOW;
    line.message = cli.help();  // the help of the command words given, if any
  } catch (const CLI::ParseError& error) {
    line.outcome = Outcome::EXIT_FAILURE_NOW;
    line.message = std::string("bladewood: ") + error.what() + "\nRun 'bladewood --help' for the options.";
  }
  return line;
}

}  // namespace app
