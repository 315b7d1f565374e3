#pragma once
// The HUD's relay: hears the score, combo and multiplier events of the scoring components and raises
// them again as three UI events of one handler shape (a text and a value), which the HUD's displays
// and the music hear. Keeps no state. Hears ScoreManager.OnScoreChanged, ComboManager.OnComboChanged
// and ScoreManager.OnMultiplierChanged.
#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class UIManager : public engine::Component {
public:
  using UpdateUIEvent = engine::Event<std::string, float>;  // (text, value)

  static inline UpdateUIEvent OnUpdatedScoreUI;          // (the current row's score text, the score)
  static inline UpdateUIEvent OnUpdatedComboValue;       // (empty text, the combo count)
  static inline UpdateUIEvent OnUpdatedMultiplierValue;  // (the new row's score text, the multiplier)

  void UpdateScoreUI(const std::string& text, float score);
  void UpdateComboUI(std::int32_t combo, float scoreValue);  // the score value is dropped
  void UpdateMultiplierUI(const std::string& text, float multiplier);

protected:
  void OnEnabled() override;
};

}  // namespace game
