#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/autoplay/Recording.h"

namespace app {

namespace {
// "WxH" in pixels, each side within the window limits; nullopt when the text is not that.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  // The split is at the first 'x': "540x960" gives 540 and 960, while "x960" and "540x" are
  // refused for a missing side. A second 'x' ends up in the height and fails its digit check.
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos || cross == 0 || cross + 1 >= text.size()) return std::nullopt;
  const auto side = [](const std::string& digits) -> std::optional<int> {
    // The five-digit cap comes before std::stoi so that the conversion cannot overflow and throw;
    // "99999" still converts and is then refused by the limit of 8192. Neither side can be empty
    // here, because the split has ruled that out.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int value = std::stoi(digits);
    if (value < CommandLine::MIN_WINDOW_SIDE || value > CommandLine::MAX_WINDOW_SIDE) return std::nullopt;
    return value;
  };
  const std::optional<int> width = side(text.substr(0, cross));
  const std::optional<int> height = side(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return std::make_pair(*width, *height);
}

// Refuses an empty file or folder name, which would otherwise mean the current folder or nothing.
void RequireName(const std::optional<std::string>& value, const char* option) {
  // An option that was not given passes; only one given with an empty value is refused.
  if (value && value->empty()) throw CLI::ValidationError(option, "give a file or folder name");
}

// Standard output holds the report alone: any other output named "-" would mix with it or vanish.
void RefuseStandardOutput(const std::optional<std::string>& value, const char* option) {
  if (value && *value == CommandLine::STANDARD_OUTPUT) {
    throw CLI::ValidationError(option, "only --report writes to standard output: give a file (./- for one named -)");
  }
}

// Our own words for a refused line: the library's would reach the user otherwise.
[[noreturn]] void Refuse(const std::string& option, const std::string& reason) {
  // The library joins the two parts as "option: reason". Calls must stay inside Parse's try block,
  // where the exception becomes the message.
  throw CLI::ValidationError(option, reason);
}

// A whole number as a person writes it: digits only, no sign, space, prefix or exponent.
std::uint64_t ReadWhole(const std::string& text, const char* option, const char* name, std::uint64_t least,
                        std::uint64_t most) {
  const auto range = most == Recording::MAX_FRAMES ? fmt::format("{} must be at least {} (and at most {})", name, least, most)
                                                     : fmt::format("{} must be between {} and {}", name, least, most);
  if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Refuse(option, fmt::format("'{}' is not a whole number: {}", text, range));
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
    Refuse(option, fmt::format("{} is out of range: {}", text, range));
  }
  return value;
}

// A number of seconds: digits with an optional fraction and exponent, and a value a float holds
// above 0 ("1e-300" would become 0).
float ReadSeconds(const std::string& text, const char* option, float most) {
  const std::string range = fmt::format("T must be above 0 and at most {}", static_cast<int>(most));
  // The standard reader would also take "inf", "nan" and a leading "+" or space.
  const bool digitFirst = !text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.');
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digitFirst || error != std::errc{} || end != text.data() + text.size()) {
    Refuse(option, fmt::format("'{}' is not a number of seconds: {}", text, range));
  }
  if (!std::isfinite(value) || !(static_cast<float>(value) > 0.0f) || value > most) {
    Refuse(option, fmt::format("{} is out of range: {}", text, range));
  }
  return static_cast<float>(value);
}

// The words of the line that are read as text and checked below, as the user typed them: the library
// would take "0x10", "+5" or " 5" for a number, and knows no skill, culture or window size.
struct Given {
  std::optional<std::string> skill;
  std::optional<std::string> buying;
  std::optional<std::string> runs;
  std::optional<std::string> seed;
  std::optional<std::string> maxSeconds;
  std::optional<std::string> frames;
  std::optional<std::string> culture;
  std::optional<std::string> window;
  std::vector<std::string> sets;
};

// The command words under the program's name: `bladewood save show|reset`.
struct Commands {
  CLI::App* save = nullptr;
  CLI::App* show = nullptr;
  CLI::App* reset = nullptr;
  CLI::App* check = nullptr;
};

// Every option the line may hold, with its help text: flags and file names go straight into `line`,
// the rest into `given`, to be read by ReadValues.
Commands Declare(CLI::App& cli, CommandLine& line, Given& given) {
  cli.add_flag("--headless", line.headless, "Run without a window or sound, at fixed 1/60 s frames");
  cli.add_option("--autoplay", given.skill,
                 "The bot plays, with the timing of a perfect, good (the default) or poor player, or REACTION:ACCURACY")
      ->expected(0, 1)
      ->type_name("[=SKILL]");
  cli.add_option("--runs", given.runs, "Runs the bot plays (default 1)")->type_name("N");
  cli.add_option("--seed", given.seed, "Seed of every random draw, so a session can be repeated (default 0)")->type_name("S");
  cli.add_option("--max-seconds", given.maxSeconds,
                 "A run still going after T seconds ends: the bot stops tapping (default 300)")
      ->type_name("T");
  cli.add_flag("--end-at-limit", line.endAtLimit,
               "A run reaching the time limit ends there, as a death would, instead of when the enemies end it");
  cli.add_option("--buy", given.buying,
                 "With --spend: what the bot buys first, cheapest (the default), upgrades-first or cosmetics-last")
      ->type_name("POLICY");
  cli.add_flag("--spend", line.spend, "The bot buys the cheapest affordable upgrade steps between runs");
  cli.add_flag("--watch-ads", line.watchAds, "The bot watches every advert offered after a run to the end");
  cli.add_flag("--skip-ads", line.skipAds, "The bot starts every advert offered after a run and skips it");
  cli.add_option("--frames", given.frames, "Stop after N frames (N >= 1; without the bot: run N frames)")->type_name("N");
  const char* dataDirHelp = "Folder of the save file and the preferences";
  cli.add_option("--data-dir", line.dataDir, dataDirHelp)->type_name("DIR");
  cli.add_option("--content-dir", line.contentDir, "Folder of the authored data files (default: the one installed beside the program; "
                                                   "only a program in its build tree takes the source tree's data/)")
      ->type_name("DIR");
  const char* setHelp = "Replace a value of a data file as it is read, e.g. enemies.json:/kinds/0/speed=9.5 "
                        "(FILE:/json/pointer=VALUE, the value JSON: \"text\" in quotes); repeatable";
  cli.add_option("--set", given.sets, setHelp)->type_name("FILE:/pointer=VALUE");
  cli.add_option("--report", line.report, "Write a JSON report of the runs to FILE (- for standard output)")->type_name("FILE");
  cli.add_flag("--report-detail", line.reportDetail,
               "Add each run's kills, hits, spawns and enemies per 10 s, and its purchases, to the report");
  cli.add_option("--record", line.record, "Write the bot's taps and presses to FILE, to replay them")->type_name("FILE");
  cli.add_option("--replay", line.replay, "Play back the taps and presses recorded in FILE (no bot)")->type_name("FILE");
  cli.add_flag("--debug", line.debug, "Add the debug panel (currency grants, player collider) and the frame rate");
  cli.add_option("--dump-ui", line.dumpUi, "At the end, write every shown widget of the screens to FILE, one a line")
      ->type_name("FILE");
  cli.add_option("--culture", given.culture,
                 std::string("Number and date forms: ") + engine::Culture::NAMES + " (default: the user's locale)")
      ->type_name("NAME");
  cli.add_option("--window", given.window, "Size of the window in pixels (default 540x960)")->type_name("WxH");
  cli.add_option("--screenshot", line.screenshot,
                 "Write the last frame drawn in the window (frame N with --frames N) to FILE as a PNG")
      ->type_name("FILE");

  Commands commands;
  commands.save = cli.add_subcommand("save", "Look at or reset the save file, without playing");
  commands.show = commands.save->add_subcommand("show", "Print the save as its plain XML document");
  commands.reset =
      commands.save->add_subcommand("reset", "Move the save aside as config.yox.reset-<UTC time> and make a new one");
  // Also accepted after each command word, where a user reaches for it.
  for (CLI::App* command : {commands.save, commands.show, commands.reset}) {
    command->add_option("--data-dir", line.dataDir, dataDirHelp)->type_name("DIR");
  }
  commands.check = cli.add_subcommand("check", "Report every fault of the data files, without playing; writes nothing");
  commands.check->add_option("--content-dir", line.contentDir, "Folder of the data files to check")->type_name("DIR");
  commands.check->add_option("--set", given.sets, setHelp)->type_name("FILE:/pointer=VALUE");
  cli.footer("Data and save commands:\n"
             "  bladewood check [--content-dir DIR] [--set FILE:/pointer=VALUE ...]\n"
             "      report every fault of the data files (0 none, 1 faults, 2 a bad line)\n"
             "  bladewood save show [--data-dir DIR]\n"
             "      print the save as its plain XML document\n"
             "  bladewood save reset [--data-dir DIR]\n"
             "      move the save aside (config.yox.reset-<UTC time>) and make a new one\n\n"
             "Exit codes: 0 done, 1 a failure as it ran, 2 a line refused as written,\n"
             "130 or 143 stopped by SIGINT or SIGTERM (the finished runs are reported)");
  cli.set_version_flag("--version", std::string("bladewood ") + BLADEWOOD_VERSION, "Print the version and exit");
  // Words the line does not use are gathered and refused by RefuseExtras, in the program's own words.
  for (CLI::App* command : {&cli, commands.save, commands.show, commands.reset, commands.check}) command->allow_extras();
  return commands;
}

// The help as a terminal of HELP_COLUMNS shows it: a longer line breaks between words, and its
// continuation starts under the line's text column (where a description follows its option after a
// gap of two spaces or more), or under its first word when it has none.
constexpr std::size_t HELP_COLUMNS = 80;

std::string WrapHelp(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t indent = line.find_first_not_of(' ');
    std::size_t column = indent == std::string::npos ? 0 : indent;
    const std::size_t gap = indent == std::string::npos ? std::string::npos : line.find("  ", indent);
    if (gap != std::string::npos && line.find_first_not_of(' ', gap) != std::string::npos) {
      column = line.find_first_not_of(' ', gap);
    }
    // Past half the width a hanging column leaves too little room: continue under the first word.
    if (column > HELP_COLUMNS / 2) column = indent;
    while (line.size() > HELP_COLUMNS) {
      const std::size_t cut = line.rfind(' ', HELP_COLUMNS);
      if (cut == std::string::npos || cut <= column) break;  // one word too long for the line: leave it whole
      const std::size_t kept = line.find_last_not_of(' ', cut);
      const std::size_t next = line.find_first_not_of(' ', cut);
      if (next == std::string::npos) {  // only spaces follow
        line.resize(kept + 1);
        break;
      }
      out += line.substr(0, kept + 1) + "\n";
      line = std::string(column, ' ') + line.substr(next);
    }
    out += line;
    if (end < text.size()) out += "\n";
  }
  return out;
}

// A flag takes no value: the library would read "--headless=yes" (or "=no") as a value.
// How often an option stands on the line, alone or as "--option=value".
int TimesGiven(int argc, char** argv, const std::string& option) {
  int times = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == option || word.rfind(option + "=", 0) == 0) ++times;
  }
  return times;
}

void RefuseFlagValues(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    for (const char* flag : {"--headless=", "--spend=", "--end-at-limit=", "--watch-ads=", "--skip-ads=", "--report-detail="}) {
      if (word.rfind(flag, 0) == 0) {
        Refuse(std::string(flag).substr(0, std::string(flag).size() - 1), "takes no value: write it alone");
      }
    }
  }
}

void RefuseExtras(const CLI::App& cli, const Commands& commands) {
  std::vector<std::string> extras;
  for (const CLI::App* command :
       std::initializer_list<const CLI::App*>{&cli, commands.save, commands.show, commands.reset, commands.check}) {
    for (const std::string& word : command->remaining()) extras.push_back("'" + word + "'");
  }
  if (extras.empty()) return;
  std::string words;
  for (const std::string& word : extras) words += (words.empty() ? "" : " ") + word;
  throw CLI::ValidationError(fmt::format("{} {} not understood here", words, extras.size() == 1 ? "is" : "are"));
}

// Each value on its own: numbers within their ranges, known names, files that have a name, a window
// size for a window.
void ReadValues(const Given& given, CommandLine& line) {
  if (given.frames) line.frames = ReadWhole(*given.frames, "--frames", "N", 1, Recording::MAX_FRAMES);
  if (given.skill) {
    const std::string skill = given.skill->empty() ? "good" : *given.skill;  // --autoplay alone
    line.autoplay = BotSkill::FromName(skill);
    if (!line.autoplay) throw CLI::ValidationError("--autoplay", "'" + skill + "' is not a skill: use " + BotSkill::NAMES);
  }
  if (given.buying) {
    line.buying = BuyingPolicy::FromName(*given.buying);
    if (!line.buying) {
      throw CLI::ValidationError("--buy", "'" + *given.buying + "' is not a buying policy: use " + BuyingPolicy::NAMES);
    }
  }
  if (given.culture) {
    bool known = false;
    line.culture = engine::Culture::FromName(*given.culture, &known);
    if (!known) {
      throw CLI::ValidationError("--culture", "'" + *given.culture + "' is not a culture: use " + engine::Culture::NAMES);
    }
  }
  if (given.runs) line.runs = static_cast<std::int32_t>(ReadWhole(*given.runs, "--runs", "N", 1, Recording::MAX_RUNS));
  if (given.seed) line.seed = static_cast<std::uint32_t>(ReadWhole(*given.seed, "--seed", "S", 0, UINT32_MAX));
  if (given.maxSeconds) line.maxSeconds = ReadSeconds(*given.maxSeconds, "--max-seconds", Recording::MAX_SECONDS_LIMIT);
  // What the bot does with an advert, said once.
  if (line.watchAds && line.skipAds) {
    throw CLI::ValidationError("--watch-ads", "cannot go with --skip-ads: say what the bot does with an advert once");
  }
  for (const std::string& set : given.sets) {
    std::string error;
    std::optional<ContentOverride> override = ContentOverride::Parse(set, &error);
    if (!override) throw CLI::ValidationError(ContentOverride::OPTION, error);
    for (const ContentOverride& earlier : line.overrides) {
      if (earlier.File() == override->File() && earlier.Pointer() == override->Pointer()) {
        throw CLI::ValidationError(ContentOverride::OPTION, override->File() + ":" + override->Pointer() + " is set twice: give it once");
      }
    }
    line.overrides.push_back(std::move(*override));
  }
  RequireName(line.dataDir, "--data-dir");
  RequireName(line.contentDir, "--content-dir");
  RequireName(line.report, "--report");
  RequireName(line.record, "--record");
  RequireName(line.replay, "--replay");
  RequireName(line.screenshot, "--screenshot");
  if (given.window) {
    const auto size = ParseWindowSize(*given.window);
    if (!size) {
      throw CLI::ValidationError("--window", "'" + *given.window + "' is not a size: use WxH, each side from " +
                                                 std::to_string(CommandLine::MIN_WINDOW_SIDE) + " to " +
                                                 std::to_string(CommandLine::MAX_WINDOW_SIDE) + " pixels, e.g. 540x960");
    }
    line.windowWidth = size->first;
    line.windowHeight = size->second;
  }
  // The window's size and picture mean nothing without it.
  if (line.headless && (line.screenshot || given.window)) {
    throw CLI::ValidationError(line.screenshot ? "--screenshot" : "--window", "needs the window: drop --headless");
  }
  RequireName(line.dumpUi, "--dump-ui");
  RefuseStandardOutput(line.record, "--record");
  RefuseStandardOutput(line.dumpUi, "--dump-ui");
  RefuseStandardOutput(line.screenshot, "--screenshot");
}

// The values against each other: what needs another option, what would overwrite another file of
// the line, and what only the bot uses where nobody would use it.
void CheckTogether(const Given& given, const Commands& commands, CommandLine& line) {
  if (line.buying && !line.spend) {
    throw CLI::ValidationError("--buy", "says what the spending bot buys first: give --spend too");
  }
  if (line.reportDetail && !line.report) {
    throw CLI::ValidationError("--report-detail", "adds to the report: give --report FILE too");
  }
  if (line.report && (line.report == line.record || line.report == line.replay)) {
    throw CLI::ValidationError("--report", "the report would overwrite the recording: give it another file");
  }
  if (line.dumpUi && (line.dumpUi == line.report || line.dumpUi == line.record || line.dumpUi == line.replay)) {
    throw CLI::ValidationError("--dump-ui", "the screen dump would overwrite another file of the line: give it its own");
  }

  if (commands.show->parsed()) line.command = CommandLine::Command::SAVE_SHOW;
  if (commands.reset->parsed()) line.command = CommandLine::Command::SAVE_RESET;
  if (commands.check->parsed()) {
    line.command = CommandLine::Command::CHECK;
    // The check reads the data files and nothing else: what plays or writes has no place on its line.
    const bool plays = line.headless || given.skill || given.runs || given.seed || given.maxSeconds || given.frames ||
                       given.culture || given.window || line.spend || line.endAtLimit || line.watchAds || line.skipAds || line.dataDir ||
                       line.report || line.reportDetail || line.record || line.replay || line.screenshot || line.debug ||
                       line.dumpUi;
    if (plays) {
      throw CLI::ValidationError("check", "reads the data files only: it takes --content-dir and --set, nothing that plays or writes");
    }
  }
  if (commands.save->parsed() && line.command == CommandLine::Command::PLAY) {
    throw CLI::ValidationError("save", "say what to do with the save: 'save show' or 'save reset'");
  }
  if ((line.command == CommandLine::Command::SAVE_SHOW || line.command == CommandLine::Command::SAVE_RESET) &&
      !line.overrides.empty()) {
    throw CLI::ValidationError(ContentOverride::OPTION, "changes the data a game plays with: it does not go with the save commands");
  }

  // What only the bot uses, named as the user wrote it.
  std::vector<const char*> botOptions;
  if (given.runs) botOptions.push_back("--runs");
  if (given.maxSeconds) botOptions.push_back("--max-seconds");
  if (line.spend) botOptions.push_back("--spend");
  if (line.buying) botOptions.push_back("--buy");
  if (line.endAtLimit) botOptions.push_back("--end-at-limit");
  if (line.watchAds) botOptions.push_back("--watch-ads");
  if (line.skipAds) botOptions.push_back("--skip-ads");
  if (line.record) botOptions.push_back("--record");
  if (line.replay && !line.overrides.empty()) {
    throw CLI::ValidationError(ContentOverride::OPTION, "cannot go with --replay, which plays with the values its recording "
                               "was made with");
  }
  if (line.replay) {
    if (line.autoplay) botOptions.insert(botOptions.begin(), "--autoplay");
    if (given.seed) botOptions.push_back("--seed");
    if (!botOptions.empty()) {
      throw CLI::ValidationError(std::string(botOptions.front()) +
                                 " cannot go with --replay, which plays the recording with the seed and the runs it "
                                 "was made with");
    }
  } else if (line.headless && !line.autoplay && !botOptions.empty()) {
    throw CLI::ValidationError(std::string(botOptions.front()) +
                               " is for the bot: add --autoplay (with --headless alone nobody plays)");
  }
}
}  // namespace

// Declaring and checking stay apart: a new option is declared in Declare, read in ReadValues and,
// if it depends on another, checked in CheckTogether; the order of the checks decides which fault of
// a line with several is named.
CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine line;
  Given given;
  CLI::App cli{"Bladewood: strike the enemies on the wooded road in time.", "bladewood"};
  const Commands commands = Declare(cli, line, given);
  try {
    RefuseFlagValues(argc, argv);
    cli.parse(argc, argv);
    RefuseExtras(cli, commands);
    ReadValues(given, line);
    CheckTogether(given, commands, line);
  } catch (const CLI::CallForVersion&) {
    line.outcome = Outcome::EXIT_SUCCESS_NOW;
    line.message = std::string("bladewood ") + BLADEWOOD_VERSION + "\n";
  } catch (const CLI::CallForHelp&) {
    line.outcome = Outcome::EXIT_SUCCESS_NOW;
    line.message = WrapHelp(cli.help());  // the help of the command words given, if any
  } catch (const CLI::ArgumentMismatch& error) {
    // The library says "--replay: 1 required FILE missing".
    // It says the same of an option given twice, which has its value each time.
    const std::string what = error.what();
    const std::string option = what.substr(0, what.find(':'));
    line.outcome = Outcome::EXIT_FAILURE_NOW;
    line.message = "bladewood: " + option + (TimesGiven(argc, argv, option) > 1 ? " is repeated: give it once" : " needs a value") +
                   "\nRun 'bladewood --help' for the options.";
  } catch (const CLI::ParseError& error) {
    line.outcome = Outcome::EXIT_FAILURE_NOW;
    line.message = std::string("bladewood: ") + error.what() + "\nRun 'bladewood --help' for the options.";
  }
  return line;
}

}  // namespace app
