#pragma once
// How well the autoplay bot plays: the error of its timing and how often it lets an enemy through
// without trying. The bot aims each tap so that the strike lands with the enemy at the centre of the
// perfect zone; the error (seconds of game time, negative: early) is drawn uniformly between the two
// bounds, so a late tap turns a perfect kill into an ordinary one, or into a missed strike once the
// enemy has passed the hit zone.
//   perfect  no error, no enemy let through
//   good     a small error: mostly perfect kills, some ordinary ones
//   poor     a large error, mostly late, and one enemy in five let through
#include <optional>
#include <string_view>

namespace app {

struct BotSkill {
  enum class Level { PERFECT, GOOD, POOR };

  Level level = Level::GOOD;
  float earliestError = 0.0f;  // seconds of game time relative to the ideal moment; <= latestError
  float latestError = 0.0f;
  float letThroughChance = 0.0f;  // 0..1: chance that an enemy gets no tap at all

  static BotSkill Of(Level level);
  static std::optional<BotSkill> FromName(std::string_view name);  // "perfect", "good", "poor"
  static constexpr const char* NAMES = "perfect, good or poor";     // for messages
  const char* Name() const;
};

}  // namespace app
