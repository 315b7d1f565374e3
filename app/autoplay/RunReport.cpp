#include "app/autoplay/RunReport.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/device/AtomicFile.h"

namespace app {

namespace {

// A 32-bit float as a JSON number that reads back as the same float.
std::string Number(float value) { return std::isfinite(value) ? fmt::format("{:.9g}", value) : "null"; }

// Writes the members of one JSON object, each value already in JSON form.
class ObjectWriter {
public:
  ObjectWriter(std::string& out, int indent) : m_out(out), m_indent(indent) { m_out += "{"; }
  void Field(const char* key, const std::string& json) {
    m_out += m_first ? "\n" : ",\n";
    m_first = false;
    m_out.append(static_cast<std::size_t>(m_indent + 2), ' ');
    m_out += fmt::format("\"{}\": {}", key, json);
  }
  void Field(const char* key, float value) { Field(key, Number(value)); }
  void Field(const char* key, bool value) { Field(key, std::string(value ? "true" : "false")); }
  template <class T>
  void Integer(const char* key, T value) {
    Field(key, fmt::format("{}", value));
  }
  void Close() {
    m_out += "\n";
    m_out.append(static_cast<std::size_t>(m_indent), ' ');
    m_out += "}";
  }

private:
  std::string& m_out;
  int m_indent;
  bool m_first = true;
};

std::string RunJson(const RunFigures& run, int indent) {
  std::string out;
  ObjectWriter object(out, indent);
  object.Field("score", run.score);
  object.Field("duration_s", run.durationSeconds);
  object.Integer("computed_currency", run.computedCurrency);
  object.Integer("gained_currency", run.gainedCurrency);
  object.Integer("kills", run.kills);
  object.Integer("perfect_kills", run.perfectKills);
  object.Integer("misses", run.misses);
  object.Integer("hits_taken", run.hitsTaken);
  object.Field("best_score_before", run.bestScoreBefore);
  object.Field("new_best", run.newBest);
  object.Integer("balance_before", run.balanceBefore);
  object.Integer("balance_after", run.balanceAfter);
  object.Field("tutorial_shown", run.tutorialShown);
  object.Integer("upgrades_bought", run.upgradesBought);
  object.Integer("range_step", run.rangeStep);
  object.Field("weapon_range", run.weaponRange);
  object.Integer("recovery_step", run.recoveryStep);
  object.Field("weapon_recovery_s", run.weaponRecoverySeconds);
  object.Integer("start_frame", run.startFrame);
  object.Integer("end_frame", run.endFrame);
  object.Close();
  return out;
}

}  // namespace

std::string RunReport::ToJson() const {
  std::string out;
  ObjectWriter report(out, 0);
  report.Integer("seed", seed);
  report.Field("skill", nlohmann::json(skill).dump());
  report.Field("replayed", replayed);
  report.Integer("frames", frames);
  report.Integer("final_balance", finalBalance);
  report.Field("best_score", bestScore);
  std::string list = "[";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    list += i == 0 ? "\n    " : ",\n    ";
    list += RunJson(runs[i], 4);
  }
  list += runs.empty() ? "]" : "\n  ]";
  report.Field("runs", list);
  report.Close();
  out += "\n";
  return out;
}

bool RunReport::Write(const std::filesystem::path& file, std::string* error) const {
  return engine::AtomicFile::Write(file, ToJson(), error);
}

std::string RunReport::RunLine(std::size_t number, const RunFigures& run) {
  return fmt::format("run {}: score {:.0f} in {:.2f} s, {} kills ({} perfect), {} misses, {} hits taken, "
                     "+{} currency (balance {}){}{}",
                     number, run.score, run.durationSeconds, run.kills, run.perfectKills, run.misses, run.hitsTaken,
                     run.computedCurrency, run.balanceAfter, run.newBest ? ", new best" : "",
                     run.tutorialShown ? ", tutorial shown" : "");
}

std::string RunReport::TotalLine() const {
  std::int64_t kills = 0;
  std::int64_t perfect = 0;
  std::int64_t earned = 0;
  for (const RunFigures& run : runs) {
    kills += run.kills;
    perfect += run.perfectKills;
    earned += run.computedCurrency;
  }
  return fmt::format("{} {} ({} bot, seed {}{}): {} kills ({} perfect), +{} currency; best score {:.0f}, balance {}",
                     runs.size(), runs.size() == 1 ? "run" : "runs", skill, seed, replayed ? ", replayed" : "", kills,
                     perfect, earned, bestScore, finalBalance);
}

}  // namespace app
