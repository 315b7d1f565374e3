#pragma once
// The detail of one run for balance studies (--report-detail): what happened in each span of
// SPAN_SECONDS of the run's game time, and everything bought between the run before and this one.
// A run of D seconds has SpanCount(D) spans; the last one is shorter unless D is a whole number of
// spans. The per-span counts add up to the run's totals (kills, perfect kills, hits taken).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// One purchase of the title screen's panels: a shop item, an upgrade step or a basic upgrade.
struct Purchase {
  enum class Kind { ITEM, UPGRADE, BASIC_UPGRADE };
  Kind kind = Kind::ITEM;
  std::int32_t id = 0;  // the shop item's, the upgrade track's or the basic upgrade's id
  std::string name;     // as the catalogue names it ("item 12" when it names none)
  std::int32_t price = 0;
  bool operator==(const Purchase&) const = default;
};

struct RunSeries {
  static constexpr float SPAN_SECONDS = 10.0f;  // game seconds of one span

  std::vector<std::int32_t> kills;
  std::vector<std::int32_t> perfectKills;
  std::vector<std::int32_t> hitsTaken;
  std::vector<std::int32_t> spawns;       // enemies the spawn points sent onto the road
  std::vector<float> enemiesAlive;        // enemies on the road, averaged over the span's game time
  std::vector<Purchase> purchases;        // bought before the run, in the order bought
  bool endedAlive = false;  // the game was over with the player's health left: the bot's time limit ended it

  // Spans of a run of `seconds`: at least one, so that a run ended at once still has its counts.
  static std::size_t SpanCount(float seconds) {
    if (!(seconds > 0.0f)) return 1;
    return static_cast<std::size_t>(std::ceil(static_cast<double>(seconds) / SPAN_SECONDS));
  }
  // The span holding the instant `seconds` into the run.
  static std::size_t SpanOf(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(static_cast<double>(seconds) / SPAN_SECONDS);
  }

  bool operator==(const RunSeries&) const = default;
};

}  // namespace app
