#pragma once
// The product's command line: what the user asked for, parsed and checked. Parsing never exits the
// process itself; Program decides what to print and which code to return.
//   bladewood [--headless] [--frames N] [--data-dir DIR] [--seed S]   plays
//   bladewood save show [--data-dir DIR]                              prints the save's XML document
//   bladewood save reset [--data-dir DIR]                             moves the save aside, makes a new one
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct CommandLine {
  enum class Command { PLAY, SAVE_SHOW, SAVE_RESET };
  Command command = Command::PLAY;

  bool headless = false;
  std::optional<std::uint64_t> frames;  // stop after this many frames
  std::optional<std::string> dataDir;   // where the save file and preferences live
  std::uint32_t seed = 0;

  enum class Outcome { RUN, EXIT_SUCCESS_NOW, EXIT_FAILURE_NOW };
  Outcome outcome = Outcome::RUN;
  std::string message;  // help text or the reason the line was refused

  // Parses argv; on --help or a bad line, `outcome` says to stop and `message` says why.
  static CommandLine Parse(int argc, char** argv);
};

}  // namespace app
