#pragma once
// The figures of one finished run, as a run recorder heard them from the game's events.
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/RunSeries.h"

namespace app {

// One upgrade step bought between two runs: the track's name and what the step cost.
struct BoughtStep {
  std::string name;
  std::int32_t price = 0;
  bool operator==(const BoughtStep&) const = default;
};

struct RunFigures {
  float score = 0.0f;             // the final score, a whole number
  float durationSeconds = 0.0f;   // game seconds spent in game
  std::int32_t computedCurrency = 0;  // the payout: whole score plus the whole part of half the squared duration
  std::int32_t gainedCurrency = 0;    // the kills' amounts, each truncated
  std::int32_t kills = 0;
  std::int32_t perfectKills = 0;
  std::int32_t misses = 0;      // strikes that found nothing
  std::int32_t hitsTaken = 0;   // enemies that reached the player, the last one included
  float bestScoreBefore = 0.0f;
  bool newBest = false;
  std::int32_t balanceBefore = 0;  // when the run started, after any purchase
  std::int32_t balanceAfter = 0;   // once the run was paid out (and any advert bonus), before any purchase
  std::int32_t adReward = 0;       // the currency the game-over screen's advert added
  bool tutorialShown = false;
  std::int32_t upgradesBought = 0;  // upgrade steps bought between the previous run and this one
  std::vector<BoughtStep> bought;   // those steps, in the order bought
  // The weapon as the run started (its upgrade steps and what they give).
  std::int32_t rangeStep = 0;
  float weaponRange = 0.0f;
  std::int32_t recoveryStep = 0;
  float weaponRecoverySeconds = 0.0f;
  std::uint64_t startFrame = 0;  // the frames of the game start and of the game over
  std::uint64_t endFrame = 0;
  RunSeries series;  // kept only when the recorder was asked to (RunRecorder::KeepSeries)

  bool operator==(const RunFigures&) const = default;
};

}  // namespace app
