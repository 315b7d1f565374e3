#pragma once
// How well the autoplay bot plays: how long it takes to react once an enemy is inside the perfect
// zone, and how often it lets an enemy through without a tap. The reaction delay (seconds of game
// time) is drawn uniformly between the two bounds for each enemy; a slow reaction turns a perfect
// kill into an ordinary one, or into a missed strike once the enemy has left the hit zone.
//   perfect  no delay, no enemy let through
//   good     a short delay: mostly perfect kills, some ordinary ones
//   poor     a long delay and one enemy in ten let through
#include <optional>
#include <string_view>

namespace app {

struct BotSkill {
  enum class Level { PERFECT, GOOD, POOR };

  Level level = Level::GOOD;
  float shortestDelay = 0.0f;  // seconds of game time; <= longestDelay
  float longestDelay = 0.0f;
  float letThroughChance = 0.0f;  // 0..1: chance that an enemy gets no tap at all

  static BotSkill Of(Level level);
  static std::optional<BotSkill> FromName(std::string_view name);  // "perfect", "good", "poor"
  static constexpr const char* NAMES = "perfect, good or poor";     // for messages
  const char* Name() const;
};

}  // namespace app
