#pragma once
// The report of a headless session: the seed, the bot's skill, the balance and best score at the end,
// and one object per finished run (RunFigures). As JSON for --report (README, "Run reports"): 32-bit
// floats are written with 9 significant digits, enough to read back the very same float; and as short
// lines for a person on standard output. With `detail`, each run also holds its RunSeries under
// "detail" (README, "Run reports"); without it the report is as it always was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/RunFigures.h"
#include "app/content/ContentOverride.h"

namespace app {

struct RunReport {
  // The report's layout: raised when a field changes meaning or goes, not when one is added.
  static constexpr int FORMAT = 1;
  std::string version;  // the program's
  std::optional<std::string> contentSha256;  // engine::FolderDigest of the authored data; nullopt: unknown
  std::uint32_t seed = 0;
  std::string skill;         // the bot's skill (a replay: the recorded one)
  bool replayed = false;     // the runs were played back from a recording
  std::uint64_t frames = 0;  // frames the session ran
  std::int32_t finalBalance = 0;
  float bestScore = 0.0f;
  std::int32_t saveFailures = 0;  // writes of the save that failed: the progress on disk may lag behind
  bool interrupted = false;       // a stop signal ended the session before it was over
  bool detail = false;            // --report-detail: write each run's series
  // --set: the data values the session played with instead of the files' ("overrides", only when some
  // were given, so that a report of the shipped data is as it always was).
  std::vector<ContentOverride> overrides;
  std::vector<RunFigures> runs;

  std::string ToJson() const;
  // Writes the file crash-safely; false (and `error` says why) when it cannot be written.
  bool Write(const std::filesystem::path& file, std::string* error) const;

  static std::string RunLine(std::size_t number, const RunFigures& run);  // number counts from 1
  std::string TotalLine() const;
};

}  // namespace app
