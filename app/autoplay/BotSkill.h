#pragma once
// How well the autoplay bot plays: how long it takes to react once an enemy is inside the perfect
// zone, and how often it lets an enemy through without a tap. The reaction delay (seconds of game
// time) is drawn uniformly between the two bounds for each enemy; a slow reaction turns a perfect
// kill into an ordinary one, or into a missed strike once the enemy has left the hit zone.
//   perfect  no delay, no enemy let through                       (0:1 as a measure)
//   good     a short delay: mostly perfect kills, some ordinary ones (0.15:1, from 0.02 s)
//   poor     a long delay and one enemy in ten let through        (0.6:0.9)
// A measured skill, REACTION:ACCURACY, names the longest delay in seconds (the shortest is a sixth
// of it) and the share of enemies the bot taps at, so that a study can place a player between the
// names or beyond them.
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct BotSkill {
  enum class Level { PERFECT, GOOD, POOR, MEASURED };

  static constexpr float LONGEST_REACTION = 5.0f;  // seconds: slower than any enemy's stay in the zone

  Level level = Level::GOOD;
  float shortestDelay = 0.0f;  // seconds of game time; <= longestDelay
  float longestDelay = 0.0f;
  float letThroughChance = 0.0f;  // 0..1: chance that an enemy gets no tap at all

  static BotSkill Of(Level level);
  // "perfect", "good", "poor", or REACTION:ACCURACY ("0.3:0.95": plain decimals, the reaction 0 to
  // LONGEST_REACTION seconds, the accuracy 0 to 1).
  static std::optional<BotSkill> FromName(std::string_view name);
  static BotSkill Measured(float reaction, float accuracy);
  static constexpr const char* NAMES = "perfect, good, poor or REACTION:ACCURACY (for example 0.3:0.95)";  // for messages
  std::string Name() const;  // a measured skill as REACTION:ACCURACY, with the digits it was given

private:
  std::string m_measure;  // as written, for a measured skill
};

}  // namespace app
