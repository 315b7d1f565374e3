#pragma once
// One row of the scoring table. A row covers the combos from the previous row's threshold (0 for the
// first row) up to its own threshold minus 1; its multiplier scales every kill scored in it. The rows
// are authored in ascending order of threshold, the first one above 0 (the table's loader checks it).
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"

namespace game {

struct ScoringTable {
  std::string m_scoreText;           // label shown when the row becomes current; empty: a silent row
  std::int32_t m_comboThreshold = 0;  // the combo at which the next row begins
  float m_multiplierValue = 1.0f;
  engine::Ref<const engine::AudioClip> m_scoreSFX;  // the sound announced with the multiplier; empty: none
};

}  // namespace game
