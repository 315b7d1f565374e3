/*
 * Turns a session's figures into text: ToJson builds the whole JSON document as one string, Write
 * hands that string to the atomic file writer, and RunLine and TotalLine make the one-line
 * summaries. The JSON is made from the inside out: helpers return a run or a series as ready JSON
 * text, which the enclosing ObjectWriter inserts unchanged as a value. Free text such as names
 * therefore has to be quoted and escaped before it gets to a writer, which nlohmann::json does
 * here.
 */
#include "app/autoplay/RunReport.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/device/AtomicFile.h"

namespace app {

namespace {

// A 32-bit float as a JSON number that reads back as the same float.
std::string Number(float value) { return std::isfinite(value) ? fmt::format("{:.9g}", value) : "null"; }

// Writes the members of one JSON object, each value already in JSON form.
class ObjectWriter {
public:
  // The opening brace goes wherever the caller's text has got to, so `indent` only places what
  // follows: members stand two columns deeper and the closing brace at `indent` itself. The writer
  // keeps a reference to `out`, which must outlive it.
  ObjectWriter(std::string& out, int indent) : m_out(out), m_indent(indent) { m_out += "{"; }
  // `json` goes in as it is, neither quoted nor escaped, and so does the key. The separator is
  // written before a member, not after it, so no comma is left in front of the closing brace.
  void Field(const char* key, const std::string& json) {
    m_out += m_first ? "\n" : ",\n";
    m_first = false;
    m_out.append(static_cast<std::size_t>(m_indent + 2), ' ');
    m_out += fmt::format("\"{}\": {}", key, json);
  }
  void Field(const char* key, float value) { Field(key, Number(value)); }
  // The std::string wrapper matters: a bare const char* converts to bool in preference to
  // std::string, so without it this overload would call itself endlessly.
  void Field(const char* key, bool value) { Field(key, std::string(value ? "true" : "false")); }
  // An integer passed to Field would be ambiguous, since it converts equally well to float and to
  // bool; this gives integers a way in of their own.
  template <class T>
  void Integer(const char* key, T value) {
    Field(key, fmt::format("{}", value));
  }
  // To be called once, after the last member: the destructor does not close the object.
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

const char* KindName(Purchase::Kind kind) {
  switch (kind) {
    case Purchase::Kind::ITEM: return "item";
    case Purchase::Kind::UPGRADE: return "upgrade";
    case Purchase::Kind::BASIC_UPGRADE: return "basic_upgrade";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new kind is not handled.
  return "item";
}

// A series as one JSON array on one line: a run of five minutes has thirty-odd spans.
template <class T>
std::string List(const std::vector<T>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    // Floats go through Number, so they keep their nine digits and a value that is not finite
    // becomes null, which plain formatting would not give.
    if constexpr (std::is_same_v<T, float>) {
      out += Number(values[i]);
    } else {
      out += fmt::format("{}", values[i]);
    }
  }
  return out + "]";
}

std::string SeriesJson(const RunSeries& series, int indent) {
  std::string out;
  ObjectWriter object(out, indent);
  object.Field("span_s", RunSeries::SPAN_SECONDS);
  object.Field("kills", List(series.kills));
  object.Field("perfect_kills", List(series.perfectKills));
  object.Field("hits_taken", List(series.hitsTaken));
  object.Field("spawns", List(series.spawns));
  object.Field("enemies_alive", List(series.enemiesAlive));
  object.Field("ended_alive", series.endedAlive);
  std::string purchases = "[";
  for (const Purchase& purchase : series.purchases) {
    // A length of 1 means that only the opening bracket is there, so no separator is due. dump()
    // returns the name quoted and escaped, so a quote mark in a name does not end the JSON string
    // early.
    purchases += fmt::format("{}{{\"kind\": \"{}\", \"id\": {}, \"name\": {}, \"price\": {}}}",
                             purchases.size() == 1 ? "" : ", ", KindName(purchase.kind), purchase.id,
                             nlohmann::json(purchase.name).dump(), purchase.price);
  }
  object.Field("purchases", purchases + "]");
  object.Close();
  return out;
}

// `indent` is the column of the run's closing brace. ToJson passes 4, so the members stand at 6;
// the detail object is given 6, so its members stand at 8 and its brace at 6.
std::string RunJson(const RunFigures& run, int indent, bool detail) {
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
  object.Integer("ad_reward", run.adReward);
  object.Field("tutorial_shown", run.tutorialShown);
  object.Integer("upgrades_bought", run.upgradesBought);
  std::string bought = "[";
  for (const BoughtStep& step : run.bought) {
    bought += fmt::format("{}{{\"name\": {}, \"price\": {}}}", bought.size() == 1 ? "" : ", ",
                          nlohmann::json(step.name).dump(), step.price);
  }
  object.Field("bought", bought + "]");
  object.Integer("range_step", run.rangeStep);
  object.Field("weapon_range", run.weaponRange);
  object.Integer("recovery_step", run.recoveryStep);
  object.Field("weapon_recovery_s", run.weaponRecoverySeconds);
  object.Integer("start_frame", run.startFrame);
  object.Integer("end_frame", run.endFrame);
  if (detail) object.Field("detail", SeriesJson(run.series, indent + 2));
  object.Close();
  return out;
}

}  // namespace

std::string RunReport::ToJson() const {
  std::string out;
  ObjectWriter report(out, 0);
  report.Integer("format", FORMAT);
  report.Field("version", nlohmann::json(version).dump());
  report.Field("content_sha256", contentSha256 ? nlohmann::json(*contentSha256).dump() : std::string("null"));
  report.Integer("seed", seed);
  report.Field("skill", nlohmann::json(skill).dump());
  report.Field("replayed", replayed);
  report.Integer("frames", frames);
  report.Integer("final_balance", finalBalance);
  report.Field("best_score", bestScore);
  report.Integer("save_failures", saveFailures);
  report.Field("interrupted", interrupted);
  if (!overrides.empty()) {
    std::string set = "[";
    for (const ContentOverride& override : overrides) {
      // File and pointer are wrapped in a json value to be written as strings; the value is dumped
      // directly and so keeps its own JSON type.
      set += fmt::format("{}\n    {{\"file\": {}, \"pointer\": {}, \"value\": {}}}", set.size() == 1 ? "" : ",",
                         nlohmann::json(override.File()).dump(), nlohmann::json(override.Pointer()).dump(), override.Value().dump());
    }
    report.Field("overrides", set + "\n  ]");
  }
  std::string list = "[";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    list += i == 0 ? "\n    " : ",\n    ";
    list += RunJson(runs[i], 4, detail);
  }
  // With no runs the list stays "[]" on one line; otherwise the bracket closes on a line of its
  // own.
  list += runs.empty() ? "]" : "\n  ]";
  report.Field("runs", list);
  report.Close();
  out += "\n";
  return out;
}

bool RunReport::Write(const std::filesystem::path& file, std::string* error) const {
  return engine::AtomicFile::Write(file, ToJson(), error);
}

// Steps A at 50 and B at 30 before run 3 give "run 3: bought A for 50, B for 30 (80 spent); score
// ...". The purchase, advert, new best and tutorial parts are left out when they do not apply.
std::string RunReport::RunLine(std::size_t number, const RunFigures& run) {
  // What was bought before the run, so that the balance's drop since the last line is explained.
  std::string bought;
  // 64 bits wide, so that adding up 32-bit prices does not overflow.
  std::int64_t spent = 0;
  for (const BoughtStep& step : run.bought) {
    bought += fmt::format("{}{} for {}", bought.empty() ? "" : ", ", step.name, step.price);
    spent += step.price;
  }
  // The format call finishes before the assignment, so `bought` can be both its argument and its
  // target.
  if (!bought.empty()) bought = fmt::format("bought {} ({} spent); ", bought, spent);
  return fmt::format("run {}: {}score {:.0f} in {:.2f} s, {} kills ({} perfect), {} misses, {} hits taken, "
                     "+{} currency{} (balance {}){}{}",
                     number, bought, run.score, run.durationSeconds, run.kills, run.perfectKills, run.misses,
                     run.hitsTaken, run.computedCurrency,
                     run.adReward != 0 ? fmt::format(" +{} advert", run.adReward) : "", run.balanceAfter,
                     run.newBest ? ", new best" : "",
                     run.tutorialShown ? ", tutorial shown" : "");
}

// `earned` sums computedCurrency alone: advert rewards and purchases are not in it, so it need not
// match the change in the balance.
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
