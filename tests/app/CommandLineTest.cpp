/*
 * Pins down what the command-line parser accepts, what it refuses and how it words its answers.
 * Each test passes a list of words through one helper that builds an argv and returns the parsed
 * line as a value; no game is started, so the checks look at the outcome, the fields and the
 * message alone. Accepted lines are compared field by field. Refused lines sit in tables that pair
 * the words with a fragment the message must contain, so a new rule usually needs just one more
 * row. The last tests cover overriding data values, up to applying one to a JSON document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::CommandLine;
using Outcome = app::CommandLine::Outcome;
using Command = app::CommandLine::Command;

namespace {

// Puts a program name in front, where argv[0] belongs, and parses the result. The list is taken by
// value because it is changed here and Parse gets writable pointers into it. Both vectors are gone
// once this returns, so the CommandLine must hold its own copies of the text that the tests read
// later.
CommandLine ParseWords(std::vector<std::string> words) {
  words.insert(words.begin(), "bladewood");
  std::vector<char*> argv;
  // The pointers are gathered after the insertion, since inserting moves the strings and would
  // leave earlier pointers stale.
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

  // An empty line is no error: argv then holds the program name alone, which means a normal game
  // with frames, autoplay and seed left unset.
  const CommandLine empty = ParseWords({});
  EXPECT_EQ(empty.outcome, Outcome::RUN);
  EXPECT_EQ(empty.command, Command::PLAY);
  EXPECT_FALSE(empty.frames);
  EXPECT_FALSE(empty.autoplay);
  EXPECT_FALSE(empty.seed);
}

TEST(CommandLine, TheBotsOptionsAreRead) {
  // The seed is the largest 32-bit value, 2^32 - 1; the table of refused lines holds the next
  // number up, so both sides of the limit are covered.
  const CommandLine line =
      ParseWords({"--headless", "--autoplay=poor", "--runs", "3", "--seed", "4294967295", "--max-seconds", "42.5",
                  "--spend", "--content-dir", "/c", "--report", "r.json", "--report-detail", "--record", "s.json"});
  EXPECT_EQ(line.outcome, Outcome::RUN) << line.message;
  // This has to be an ASSERT: the next line reads through autoplay, so the test must stop here if
  // none was set.
  ASSERT_TRUE(line.autoplay);
  EXPECT_EQ(line.autoplay->level, app::BotSkill::Level::POOR);
  EXPECT_EQ(line.runs, 3);
  EXPECT_EQ(line.seed, 4294967295u);
  // 42.5 has an exact binary form, so an exact comparison of floats holds here.
  EXPECT_EQ(line.maxSeconds, 42.5f);
  EXPECT_TRUE(line.spend);
  EXPECT_EQ(line.contentDir, "/c");
  EXPECT_EQ(line.report, "r.json");
  EXPECT_TRUE(line.reportDetail);
  EXPECT_EQ(line.record, "s.json");
  EXPECT_FALSE(ParseWords({"--report", "r.json"}).reportDetail) << "the detail is asked for, never assumed";

  // A skill is attached with "=". The third row shows that a bare --autoplay does not swallow the
  // option after it: the skill stays GOOD instead of being read from "--headless".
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
  // A measured skill: the longest reaction, from a sixth of it, and the share of enemies tapped at.
  const struct {
    const char* word;
    float shortest, longest, letThrough;
  } measured[] = {{"--autoplay=0.6:0.9", 0.1f, 0.6f, 0.1f}, {"--autoplay=0:1", 0.0f, 0.0f, 0.0f},
                  {"--autoplay=.3:1", 0.05f, 0.3f, 0.0f}, {"--autoplay=5:0", 5.0f / 6.0f, 5.0f, 1.0f}};
  // Worked for "0.6:0.9": the longest delay is 0.6, the shortest 0.6 / 6 = 0.1, and the share let
  // through 1 - 0.9 = 0.1. "5:0" gives 5 / 6, 5 and 1, so every enemy may be let through. A
  // reaction of 5 is accepted, while the table of refused lines has 5.5.
  for (const auto& c : measured) {
    SCOPED_TRACE(c.word);
    const CommandLine parsed = ParseWords({c.word});
    ASSERT_TRUE(parsed.autoplay) << parsed.message;
    EXPECT_EQ(parsed.autoplay->level, app::BotSkill::Level::MEASURED);
    EXPECT_FLOAT_EQ(parsed.autoplay->shortestDelay, c.shortest);
    EXPECT_FLOAT_EQ(parsed.autoplay->longestDelay, c.longest);
    // In 32-bit floats 1 - 0.9 comes to about 0.10000002, so the share is compared within a fixed
    // margin.
    EXPECT_NEAR(parsed.autoplay->letThroughChance, c.letThrough, 1e-6f);
    // The name is the skill as it was typed, not a number formatted again: ".3:1" must come back
    // without a leading zero.
    EXPECT_EQ(parsed.autoplay->Name(), std::string(c.word).substr(std::string("--autoplay=").size()));
  }
  // Each policy's name must read back as the word that chose it. --spend is in the line because
  // --buy without it is refused.
  for (const char* policy : {"cheapest", "upgrades-first", "cosmetics-last"}) {
    const CommandLine parsed = ParseWords({"--autoplay", "--spend", "--buy", policy});
    ASSERT_TRUE(parsed.buying) << parsed.message;
    EXPECT_STREQ(parsed.buying->Name(), policy);
  }

  // A replay still takes --report and --frames. Options that would change the recorded session,
  // such as --seed or --runs, are refused with it in the table of bad lines.
  const CommandLine replay = ParseWords({"--replay", "s.json", "--headless", "--report", "r.json", "--frames", "9"});
  EXPECT_EQ(replay.outcome, Outcome::RUN) << replay.message;
  EXPECT_EQ(replay.replay, "s.json");
  // Without --headless the bot plays anyway (there is no window yet): its options are welcome.
  EXPECT_EQ(ParseWords({"--runs", "2", "--spend"}).outcome, Outcome::RUN);
}

TEST(CommandLine, TheCultureIsReadByName) {
  EXPECT_FALSE(ParseWords({}).culture) << "without the option the program asks the user's locale";
  // Case and separator are forgiven, and the name comes back in its standard form: "de_de" is read
  // as "de-DE". The forgiveness has limits, as "fr-FR.UTF-8" is among the refused lines.
  const struct {
    const char* word;
    const char* culture;
  } cases[] = {
      {"fr-FR", "fr-FR"},
      {"de_de", "de-DE"},
      {"en-US", "en-US"},
      {"invariant", ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseWords({"--headless", "--culture", c.word});
    EXPECT_EQ(line.outcome, Outcome::RUN) << line.message;
    ASSERT_TRUE(line.culture) << c.word;
    EXPECT_EQ(line.culture->Name(), c.culture);
  }
}

TEST(CommandLine, TheSaveCommandsAreReadWithTheirFolder) {
  // --data-dir may stand before the command, after it or between its two words, and means the same
  // folder each time. Without it dataDir stays nullopt, so the caller can tell that no folder was
  // named.
  const struct {
    std::vector<std::string> words;
    Command command;
    std::optional<std::string> dataDir;
  } cases[] = {
      {{"save", "show"}, Command::SAVE_SHOW, std::nullopt},
      {{"save", "show", "--data-dir", "/tmp/x"}, Command::SAVE_SHOW, "/tmp/x"},
      {{"--data-dir", "/tmp/y", "save", "reset"}, Command::SAVE_RESET, "/tmp/y"},
      {{"save", "reset", "--data-dir", "/tmp/z"}, Command::SAVE_RESET, "/tmp/z"},
      {{"save", "--data-dir", "/tmp/w", "show"}, Command::SAVE_SHOW, "/tmp/w"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseWords(c.words);
    EXPECT_EQ(line.outcome, Outcome::RUN) << line.message;
    EXPECT_EQ(line.command, c.command) << c.words[1];
    EXPECT_EQ(line.dataDir, c.dataDir) << c.words[1];
  }
}

TEST(CommandLine, TheReportMayGoToStandardOutput) {
  // A lone "-" has to pass as a value, not as an option or a missing word. Only --report takes it:
  // the refused lines include "-" given to --record, --dump-ui and --screenshot.
  const CommandLine line = ParseWords({"--headless", "--autoplay", "--report", "-", "--report-detail"});
  EXPECT_EQ(line.outcome, Outcome::RUN) << line.message;
  EXPECT_EQ(line.report, CommandLine::STANDARD_OUTPUT);
}

// The whole text of a help, its words each once, whatever the line breaks.
std::string Words(const std::string& text) {
  std::string words;
  // The condition itself moves the position to the next word's start, and ends the loop when only
  // blanks are left or the text is used up. So "a  b\n c" becomes "a b c".
  for (std::size_t at = 0; (at = text.find_first_not_of(" \n", at)) != std::string::npos;) {
    // The last word may have no blank after it; the search then gives npos, which is cut back to
    // the end of the text.
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    words += (words.empty() ? "" : " ") + text.substr(at, end - at);
    at = end;
  }
  return words;
}

// A terminal of 80 columns shows every help without a line running over; a long description goes on
// under its own column, and loses no word.
TEST(CommandLine, TheHelpFitsEightyColumns) {
  const struct {
    std::vector<std::string> words;
    std::string says;
  } cases[] = {
      {{"--help"}, "--content-dir DIR Folder of the authored data files (default: the one installed beside the program; "
                   "only a program in its build tree takes the source tree's data/)"},
      {{"--help"}, "2 a line refused as written"},
      {{"save", "--help"}, "reset Move the save aside as config.yox.reset-<UTC time> and make a new one"},
      {{"save", "reset", "--help"}, "--data-dir DIR Folder of the save file and the preferences"},
  };
  for (const auto& c : cases) {
    // Names the row by its first and last word, which are the same word when the row has just one.
    SCOPED_TRACE(c.words.front() + " " + c.words.back());
    const CommandLine line = ParseWords(c.words);
    // Stops the test unless the line really was a call for help, since another message would make
    // the measurements below meaningless.
    ASSERT_EQ(line.outcome, Outcome::EXIT_SUCCESS_NOW);
    std::size_t longest = 0;
    for (std::size_t at = 0; at < line.message.size();) {
      // A last line without a line break ends at the end of the text. The step to end + 1 then
      // passes the size and ends the loop.
      const std::size_t end = std::min(line.message.find('\n', at), line.message.size());
      // The width is counted in bytes, which equals columns only while the help text is plain
      // ASCII. A character of several bytes would count more than once.
      EXPECT_LE(end - at, 80u) << line.message.substr(at, end - at);
      longest = std::max(longest, end - at);
      at = end + 1;
    }
    // Without this lower bound, a help wrapped far too early, at 40 columns say, would pass the
    // check for 80.
    EXPECT_GT(longest, 60u) << "the lines are filled, not cut short";
    // Both sides have single blanks between words, so a description matches wherever it was
    // wrapped. A word lost or doubled at a line break would spoil the match.
    EXPECT_NE(Words(line.message).find(c.says), std::string::npos) << line.message;
  }
  // A continuation starts under its description.
  const std::string help = ParseWords({"--help"}).message;
  // Here the raw message is searched, because the break and the indent are the very things being
  // tested. The fragment depends on "the" ending its line: rewording this description or changing
  // the wrap width moves the break, and the expected text must then follow.
  EXPECT_NE(help.find("the\n                              one installed beside the program"), std::string::npos) << help;
}

TEST(CommandLine, HelpAndBadLinesStopWithAMessage) {
  // Many rows sit right at a limit: 0 and 10001 runs for a range of 1 to 10000, or 86401 seconds
  // for a maximum of 86400. Others check how words are split: in "--frames -3" the "-3" is taken
  // as the value and fails on its range, and is not reported as an unknown option.
  const struct {
    std::vector<std::string> words;
    // Only the help and version rows stop with success; each of the other rows is a refusal.
    Outcome outcome;
    // A fragment of the message, not the whole of it. It should be long enough to show which rule
    // refused the line, as a bare option name fits several messages. The version row joins
    // BLADEWOOD_VERSION to its neighbours, so that macro must be a string literal.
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
      {{"--autoplay=lucky"}, Outcome::EXIT_FAILURE_NOW, "'lucky' is not a skill: use perfect, good, poor or REACTION:ACCURACY"},
      {{"--autoplay=0.3:1.5"}, Outcome::EXIT_FAILURE_NOW, "'0.3:1.5' is not a skill"},
      {{"--autoplay=5.5:1"}, Outcome::EXIT_FAILURE_NOW, "'5.5:1' is not a skill"},
      {{"--autoplay=-0.1:1"}, Outcome::EXIT_FAILURE_NOW, "'-0.1:1' is not a skill"},
      {{"--autoplay=1e-1:1"}, Outcome::EXIT_FAILURE_NOW, "'1e-1:1' is not a skill"},
      {{"--autoplay=0.3"}, Outcome::EXIT_FAILURE_NOW, "'0.3' is not a skill"},
      {{"--autoplay=0.3:"}, Outcome::EXIT_FAILURE_NOW, "'0.3:' is not a skill"},
      {{"--autoplay=0.3:0.9:1"}, Outcome::EXIT_FAILURE_NOW, "'0.3:0.9:1' is not a skill"},
      {{"--autoplay", "--spend", "--buy", "dearest"}, Outcome::EXIT_FAILURE_NOW,
       "--buy: 'dearest' is not a buying policy: use cheapest, upgrades-first or cosmetics-last"},
      {{"--autoplay", "--buy", "cheapest"}, Outcome::EXIT_FAILURE_NOW, "--buy: says what the spending bot buys first: give --spend too"},
      {{"--headless", "--spend", "--buy", "cheapest"}, Outcome::EXIT_FAILURE_NOW, "is for the bot"},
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
      {{"--culture", "xx-YY"}, Outcome::EXIT_FAILURE_NOW,
       "--culture: 'xx-YY' is not a culture: use en-US, en-GB, fr-FR, de-DE or invariant"},
      {{"--culture", "fr-FR.UTF-8"}, Outcome::EXIT_FAILURE_NOW, "'fr-FR.UTF-8' is not a culture"},
      {{"--culture"}, Outcome::EXIT_FAILURE_NOW, "--culture"},
      {{"--report", ""}, Outcome::EXIT_FAILURE_NOW, "--report"},
      {{"--replay"}, Outcome::EXIT_FAILURE_NOW, "--replay"},
      {{"--report", "a.json", "--record", "a.json"}, Outcome::EXIT_FAILURE_NOW, "overwrite the recording"},
      {{"--headless", "--runs", "2"}, Outcome::EXIT_FAILURE_NOW, "--runs is for the bot: add --autoplay"},
      {{"--headless", "--spend"}, Outcome::EXIT_FAILURE_NOW, "--spend is for the bot"},
      {{"--headless", "--watch-ads"}, Outcome::EXIT_FAILURE_NOW, "--watch-ads is for the bot"},
      {{"--autoplay", "--watch-ads", "--skip-ads"}, Outcome::EXIT_FAILURE_NOW, "cannot go with --skip-ads"},
      {{"--replay", "r.json", "--skip-ads"}, Outcome::EXIT_FAILURE_NOW, "--skip-ads cannot go with --replay"},
      {{"--headless", "--record", "s.json"}, Outcome::EXIT_FAILURE_NOW, "--record is for the bot"},
      {{"--replay", "s.json", "--autoplay"}, Outcome::EXIT_FAILURE_NOW, "--autoplay cannot go with --replay"},
      {{"--replay", "s.json", "--seed", "3"}, Outcome::EXIT_FAILURE_NOW, "--seed cannot go with --replay"},
      {{"--replay", "s.json", "--runs", "3"}, Outcome::EXIT_FAILURE_NOW, "--runs cannot go with --replay"},
      {{"--replay", "s.json", "--record", "t.json"}, Outcome::EXIT_FAILURE_NOW, "--record cannot go with --replay"},
      {{"--replay", "s.json", "--set", "world.json:/player/baseHealth=1"}, Outcome::EXIT_FAILURE_NOW,
       "--set: cannot go with --replay, which plays with the values its recording was made with"},
      // Values are read strictly, and refused in the program's own words.
      {{"--runs", "abc"}, Outcome::EXIT_FAILURE_NOW, "--runs: 'abc' is not a whole number: N must be between 1 and"},
      {{"--runs", ""}, Outcome::EXIT_FAILURE_NOW, "--runs: '' is not a whole number"},
      {{"--runs", "0x10"}, Outcome::EXIT_FAILURE_NOW, "'0x10' is not a whole number"},
      {{"--runs", "+5"}, Outcome::EXIT_FAILURE_NOW, "'+5' is not a whole number"},
      {{"--runs", " 5"}, Outcome::EXIT_FAILURE_NOW, "' 5' is not a whole number"},
      {{"--seed", "1e3"}, Outcome::EXIT_FAILURE_NOW, "'1e3' is not a whole number"},
      {{"--frames", "99999999999999999999"}, Outcome::EXIT_FAILURE_NOW, "--frames: 99999999999999999999 is out of range"},
      {{"--max-seconds", "1e-300"}, Outcome::EXIT_FAILURE_NOW, "--max-seconds: 1e-300 is out of range: T must be above 0"},
      {{"--max-seconds", "+5"}, Outcome::EXIT_FAILURE_NOW, "'+5' is not a number of seconds"},
      {{"--max-seconds", ""}, Outcome::EXIT_FAILURE_NOW, "'' is not a number of seconds"},
      {{"--headless=yes"}, Outcome::EXIT_FAILURE_NOW, "--headless: takes no value"},
      {{"--spend=no"}, Outcome::EXIT_FAILURE_NOW, "--spend: takes no value"},
      {{"--report", "r.json", "--report-detail=yes"}, Outcome::EXIT_FAILURE_NOW, "--report-detail: takes no value"},
      {{"--autoplay", "--report-detail"}, Outcome::EXIT_FAILURE_NOW, "--report-detail: adds to the report: give --report FILE too"},
      {{"--replay"}, Outcome::EXIT_FAILURE_NOW, "bladewood: --replay needs a value"},
      // An option given twice has its value each time: it is repeated, it lacks no value.
      {{"--runs", "1", "--runs", "3"}, Outcome::EXIT_FAILURE_NOW, "bladewood: --runs is repeated: give it once"},
      {{"--report=a.json", "--report", "b.json"}, Outcome::EXIT_FAILURE_NOW, "bladewood: --report is repeated"},
      {{"--seed", "1", "--autoplay", "--seed=2"}, Outcome::EXIT_FAILURE_NOW, "bladewood: --seed is repeated"},
      {{"--no-such", "x"}, Outcome::EXIT_FAILURE_NOW, "'--no-such' 'x' are not understood here"},
      {{"save", "show", "extra"}, Outcome::EXIT_FAILURE_NOW, "'extra' is not understood here"},
      {{"--version"}, Outcome::EXIT_SUCCESS_NOW, "bladewood " BLADEWOOD_VERSION "\n"},
      // Standard output holds the report alone.
      {{"--autoplay", "--record", "-"}, Outcome::EXIT_FAILURE_NOW, "--record: only --report writes to standard output"},
      {{"--autoplay", "--dump-ui", "-"}, Outcome::EXIT_FAILURE_NOW, "--dump-ui: only --report writes to standard output"},
      {{"--screenshot", "-"}, Outcome::EXIT_FAILURE_NOW, "--screenshot: only --report writes to standard output"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseWords(c.words);
    EXPECT_EQ(line.outcome, c.outcome) << c.words[0];
    // Finding the expected fragment is not enough: for "--frames many" it is only the option's
    // name, which a generic message would hold too. These two phrases are therefore barred in
    // every row.
    EXPECT_EQ(line.message.find("Could not convert"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("were not expected"), std::string::npos) << line.message;
    EXPECT_NE(line.message.find(c.mentions), std::string::npos) << c.mentions << " in: " << line.message;
  }
}

}  // namespace

namespace {

// Each --set names a data file, a field by JSON pointer and a JSON value; they are kept in order.
TEST(CommandLine, DataValuesAreSetByFilePointerAndJsonValue) {
  // The override is given both as a separate word and with "=". Its value is JSON, so text carries
  // its own double quotes, and a value may contain blanks and commas as the camera position does.
  const CommandLine line = ParseWords({"--headless", "--set", "enemies.json:/kinds/0/speed=9.5", "--set=settings.json:/save/form=\"plain\"",
                                       "--set", "world.json:/camera/position=[0, 4.5, -7]",
                                       "--set", "models.json:/weapons/weapons~1ash-branch/0/look=\"steel\""});
  ASSERT_EQ(line.outcome, Outcome::RUN) << line.message;
  // The lines below index up to overrides[3], so a wrong count must end the test here.
  ASSERT_EQ(line.overrides.size(), 4u);
  EXPECT_EQ(line.overrides[0].File(), "enemies.json");
  EXPECT_EQ(line.overrides[0].Pointer(), "/kinds/0/speed");
  EXPECT_EQ(line.overrides[0].Value(), nlohmann::json(9.5));
  // Value() is the parsed JSON, so the quotes typed on the command line are no longer part of it.
  EXPECT_EQ(line.overrides[1].Value(), nlohmann::json("plain"));
  EXPECT_EQ(line.overrides[2].Value(), nlohmann::json::parse("[0, 4.5, -7]"));
  // Text() gives the argument back as written, with "~1" still in its escaped form.
  EXPECT_EQ(line.overrides[3].Text(), "models.json:/weapons/weapons~1ash-branch/0/look=\"steel\"");

  // A key with "/" is written "~1": it replaces that key's value, not a path through it.
  nlohmann::json models = nlohmann::json::parse(R"({"weapons": {"weapons/ash-branch": [{"look": "grip"}]}})");
  // The pointer splits into "weapons", "weapons/ash-branch", 0 and "look", so "grip" becomes
  // "steel" in place. Had "~1" been undone before the split, the path would have looked for a key
  // "ash-branch" one level further down.
  line.overrides[3].ApplyTo(models, "models.json");
  EXPECT_EQ(models["weapons"]["weapons/ash-branch"][0]["look"], "steel");
}

TEST(CommandLine, ASetThatIsNotFilePointerAndJsonIsRefusedAsWritten) {
  // Nearly every row spoils one part of an otherwise good override, so the message must name that
  // part. In a JSON pointer "~" may only be followed by 0 or 1, which rules out "~2". A key given
  // twice is refused, although a plain nlohmann parse would quietly keep one of the two values.
  // Setting one field twice is refused as well, even with different values, so the order of the
  // options never decides which one counts.
  const struct {
    std::vector<std::string> words;
    const char* mentions;
  } cases[] = {
      {{"--set", "enemies.json/kinds/0/speed=9"}, "is not FILE:/json/pointer=VALUE"},
      {{"--set", "enemies.json:/kinds/0/speed"}, "is not FILE:/json/pointer=VALUE"},
      {{"--set", "enemy.json:/kinds/0/speed=9"}, "'enemy.json' is not a data file: use one of catalogue.json, enemies.json"},
      {{"--set", "enemies.json:kinds/0/speed=9"}, "'kinds/0/speed' is not a JSON pointer"},
      {{"--set", "enemies.json:=9"}, "'' is not a JSON pointer"},
      {{"--set", "enemies.json:/kinds~2/0=9"}, "'/kinds~2/0' is not a JSON pointer"},
      {{"--set", "settings.json:/save/form=plain"}, "the value 'plain' is not JSON (write text in double quotes"},
      {{"--set", "enemies.json:/kinds/0/speed="}, "the value '' is not JSON"},
      {{"--set", "enemies.json:/kinds/0={\"a\": 1, \"a\": 2}"}, "given twice"},
      {{"--set", "enemies.json:/kinds/0/speed=9", "--set", "enemies.json:/kinds/0/speed=8"},
       "--set: enemies.json:/kinds/0/speed is set twice: give it once"},
      {{"--set", "enemies.json:/kinds/0/speed=9", "save", "show"}, "--set: changes the data a game plays with"},
      {{"--set"}, "--set needs a value"},
  };
  // All rows are refusals, so the outcome is fixed here and the table has no column for it.
  for (const auto& c : cases) {
    const CommandLine line = ParseWords(c.words);
    EXPECT_EQ(line.outcome, Outcome::EXIT_FAILURE_NOW) << c.words[1];
    EXPECT_NE(line.message.find(c.mentions), std::string::npos) << c.mentions << " in: " << line.message;
  }
}

}  // namespace
