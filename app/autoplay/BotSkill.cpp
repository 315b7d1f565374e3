/*
 * Converts between a skill's name and the numbers the bot plays by: two delay bounds and a
 * let-through chance. FromName tries the fixed levels first and otherwise splits
 * REACTION:ACCURACY, checks both halves and hands them to Measured.
 */
#include "app/autoplay/BotSkill.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace app {

namespace {

// A plain decimal ("0.25", "1", ".5"): no sign, exponent, spaces or words.
std::optional<float> PlainDecimal(std::string_view text) {
  // The filter keeps out forms from_chars would accept, such as "-1", "1e3" or "inf". "1.2.3"
  // passes it, but parsing stops at the second dot and the end check below rejects it.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

BotSkill BotSkill::Of(Level level) {
  BotSkill skill;
  skill.level = level;
  switch (level) {
    case Level::PERFECT: break;
    case Level::GOOD: skill.shortestDelay = 0.02f, skill.longestDelay = 0.15f; break;
    case Level::POOR: skill.shortestDelay = 0.1f, skill.longestDelay = 0.6f, skill.letThroughChance = 0.1f; break;
    case Level::MEASURED: break;
  }
  return skill;
}

// For example 0.3 and 0.95 give delays from 0.05 to 0.3 seconds and a let-through chance of about
// 0.05.
BotSkill BotSkill::Measured(float reaction, float accuracy) {
  BotSkill skill;
  skill.level = Level::MEASURED;
  skill.shortestDelay = reaction / 6.0f;
  skill.longestDelay = reaction;
  skill.letThroughChance = 1.0f - accuracy;
  skill.m_measure = fmt::format("{}:{}", reaction, accuracy);
  return skill;
}

std::optional<BotSkill> BotSkill::FromName(std::string_view name) {
  for (const Level level : {Level::PERFECT, Level::GOOD, Level::POOR}) {
    if (name == Of(level).Name()) return Of(level);
  }
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<float> reaction = PlainDecimal(name.substr(0, colon));
  const std::optional<float> accuracy = PlainDecimal(name.substr(colon + 1));
  // Upper bounds are enough here, since PlainDecimal accepts no minus sign.
  if (!reaction || !accuracy || *reaction > LONGEST_REACTION || *accuracy > 1.0f) return std::nullopt;
  BotSkill skill = Measured(*reaction, *accuracy);
  // Replaces the text Measured formatted, so that "0.30:0.950" keeps its trailing zeros in Name().
  skill.m_measure = std::string(name);
  return skill;
}

std::string BotSkill::Name() const {
  switch (level) {
    case Level::PERFECT: return "perfect";
    case Level::GOOD: return "good";
    case Level::POOR: return "poor";
    case Level::MEASURED: return m_measure;
  }
  return "good";
}

}  // namespace app
