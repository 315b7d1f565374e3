#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine line;
  CLI::App cli{"Bladewood: strike the enemies on the wooded road in time.", "bladewood"};
  cli.add_flag("--headless", line.headless, "Run without a window or sound, at fixed 1/60 s frames");
  // Read signed, so that a negative count is refused instead of wrapping round to a huge one.
  std::optional<long long> frames;
  cli.add_option("--frames", frames, "Stop after N frames (N >= 1)");
  const char* dataDirHelp = "Folder of the save file and the preferences";
  cli.add_option("--data-dir", line.dataDir, dataDirHelp);
  cli.add_option("--seed", line.seed, "Seed of every random draw, so a run can be repeated");

  CLI::App* save = cli.add_subcommand("save", "Look at or reset the save file, without playing");
  CLI::App* show = save->add_subcommand("show", "Print the save as its plain XML document");
  CLI::App* reset = save->add_subcommand("reset", "Move the save aside as config.yox.reset-<UTC time> and make a new one");
  // Also accepted after the command words, where a user reaches for it.
  for (CLI::App* command : {show, reset}) command->add_option("--data-dir", line.dataDir, dataDirHelp);

  try {
    cli.parse(argc, argv);
    if (frames) {
      if (*frames < 1) throw CLI::ValidationError("--frames", "N must be at least 1");
      line.frames = static_cast<std::uint64_t>(*frames);
    }
    if (show->parsed()) line.command = Command::SAVE_SHOW;
    if (reset->parsed()) line.command = Command::SAVE_RESET;
    if (save->parsed() && line.command == Command::PLAY) {
      throw CLI::ValidationError("save", "say what to do with the save: 'save show' or 'save reset'");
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
