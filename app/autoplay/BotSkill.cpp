/*
 * Turns a level into its preset numbers, and a name into a preset by comparing against Name().
 */
#include "app/autoplay/BotSkill.h"

namespace app {

BotSkill BotSkill::Of(Level level) {
  switch (level) {
    // Positional values: level, shortest delay, longest delay, let-through chance, so they depend
    // on the struct's field order.
    case Level::PERFECT: return {Level::PERFECT, 0.0f, 0.0f, 0.0f};
    case Level::GOOD: return {Level::GOOD, 0.02f, 0.15f, 0.0f};
    case Level::POOR: return {Level::POOR, 0.1f, 0.6f, 0.1f};
  }
  return {};
}

std::optional<BotSkill> BotSkill::FromName(std::string_view name) {
  for (const Level level : {Level::PERFECT, Level::GOOD, Level::POOR}) {
    // The match is exact, case included: "Good" yields nullopt.
    if (name == Of(level).Name()) return Of(level);
  }
  return std::nullopt;
}

const char* BotSkill::Name() const {
  switch (level) {
    case Level::PERFECT: return "perfect";
    case Level::GOOD: return "good";
    case Level::POOR: return "poor";
  }
  return "good";
}

}  // namespace app
