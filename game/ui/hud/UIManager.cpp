/*
 * Passes scoring events on to the displays, so these need to know only this class and not the
 * scoring components. Each handler raises its UI event directly, within the call that delivered
 * the original.
 */
#include "game/ui/hud/UIManager.h"

#include "game/economy/ComboManager.h"
#include "game/economy/ScoreManager.h"

namespace game {

namespace {
const std::string NO_TEXT;  // shared, so that a combo relay never builds a string
}  // namespace

void UIManager::OnEnabled() {
  Listen<&UIManager::UpdateScoreUI>(ScoreManager::OnScoreChanged);
  Listen<&UIManager::UpdateComboUI>(ComboManager::OnComboChanged);
  Listen<&UIManager::UpdateMultiplierUI>(ScoreManager::OnMultiplierChanged);
}

void UIManager::UpdateScoreUI(const std::string& text, float score) { OnUpdatedScoreUI.Raise(text, score); }

void UIManager::UpdateComboUI(std::int32_t combo, float /*scoreValue*/) {
  // The cast fits the count to the shared event shape; a float holds whole numbers exactly up to
  // 16,777,216.
  OnUpdatedComboValue.Raise(NO_TEXT, static_cast<float>(combo));
}

void UIManager::UpdateMultiplierUI(const std::string& text, float multiplier) {
  OnUpdatedMultiplierValue.Raise(text, multiplier);
}

}  // namespace game
