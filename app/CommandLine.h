#pragma once
// The product's command line: what the user asked for, parsed and checked. Parsing never exits the
// process itself; Program decides what to print and which code to return.
//   bladewood [--headless] [--autoplay[=SKILL]] [--runs N] [--seed S] [--max-seconds T] [--spend]
//             [--watch-ads | --skip-ads]
//             [--data-dir DIR] [--content-dir DIR] [--set FILE:/pointer=VALUE ...] [--report FILE [--report-detail]]
//             [--record FILE] [--frames N] [--culture NAME] [--debug] [--dump-ui FILE] [--window WxH]
//             [--screenshot FILE]
//   bladewood --replay FILE [--headless] [--data-dir DIR] [--content-dir DIR] [--set FILE:/pointer=VALUE ...]
//             [--report FILE [--report-detail]]
//             [--frames N]
//             [--culture NAME] [--debug] [--dump-ui FILE]
//   bladewood save show [--data-dir DIR]     prints the save's XML document
//   bladewood save reset [--data-dir DIR]    moves the save aside, makes a new one
//   bladewood check [--content-dir DIR] [--set FILE:/pointer=VALUE ...]   reports every fault of the data
// Options that only the bot uses are refused where nobody would use them (a headless run without
// the bot, a replay, which plays what was recorded), so that a line never silently means less.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/BotSkill.h"
#include "app/autoplay/BuyingPolicy.h"
#include "app/content/ContentOverride.h"
#include "engine/device/Culture.h"

namespace app {

struct CommandLine {
  enum class Command { PLAY, SAVE_SHOW, SAVE_RESET, CHECK };
  Command command = Command::PLAY;

  bool headless = false;
  std::optional<BotSkill> autoplay;       // --autoplay given, with its skill (default good)
  std::optional<std::int32_t> runs;       // runs the bot plays (default 1)
  std::optional<std::uint32_t> seed;      // seed of every random draw (default 0)
  std::optional<float> maxSeconds;        // game seconds after which the bot stops tapping
  bool spend = false;                     // the bot buys upgrade steps between runs
  std::optional<BuyingPolicy> buying;     // --buy: which of the affordable things first
  bool endAtLimit = false;                // a run reaching maxSeconds ends there, not when the enemies end it
  bool watchAds = false;                  // the bot watches the game-over screen's advert to the end
  bool skipAds = false;                   // the bot starts that advert and skips it once it may
  std::optional<std::uint64_t> frames;    // stop after this many frames
  std::optional<std::string> dataDir;     // where the save file and preferences live
  std::optional<std::string> contentDir;  // the authored data files
  std::vector<ContentOverride> overrides; // --set: data values replaced as the files are read, in order
  std::optional<std::string> report;      // JSON report of the runs (STANDARD_OUTPUT: on standard output)
  bool reportDetail = false;              // each run's counts per 10 s and its purchases in the report
  std::optional<std::string> record;      // the bot's actions, to replay
  std::optional<std::string> replay;      // a recording to play back instead of the bot
  std::optional<engine::Culture> culture;  // number and date forms (default: the user's locale)
  static constexpr int MIN_WINDOW_SIDE = 100;   // pixels
  static constexpr int MAX_WINDOW_SIDE = 8192;  // pixels
  int windowWidth = 540;                   // --window WxH: the window's size in pixels
  int windowHeight = 960;
  std::optional<std::string> screenshot;   // PNG of the last frame drawn (with --frames N: frame N)
  bool debug = false;                     // the debug panel and the frame-rate overlay
  std::optional<std::string> dumpUi;      // the screens' widgets at the end of the session

  static constexpr const char* STANDARD_OUTPUT = "-";  // --report -: the report alone on standard output
  // The exit code of a line refused as written (EXIT_FAILURE_NOW), as scripts and shells expect it;
  // 1 is left to what fails as the program runs.
  static constexpr int EXIT_USAGE = 2;

  enum class Outcome { RUN, EXIT_SUCCESS_NOW, EXIT_FAILURE_NOW };
  Outcome outcome = Outcome::RUN;
  std::string message;  // help text or the reason the line was refused

  // Parses argv; on --help or a bad line, `outcome` says to stop and `message` says why.
  static CommandLine Parse(int argc, char** argv);
};

}  // namespace app
