/*
 * Sits between the scoring components and the HUD: each handler takes one scoring event and raises
 * the matching UI event. Those events are static, so a display can subscribe without a reference
 * to this component, but nothing is forwarded while it is disabled.
 */
#include "game/ui/hud/UIManager.h"

#include "game/economy/ComboManager.h"
#include "game/economy/ScoreManager.h"

namespace game {

namespace {
const std::string NO_TEXT;  // shared, so that a combo relay never builds a string
}  // namespace

void UIManager::OnEnabled() {
  ScoreManager::OnScoreChanged.Subscribe<&UIManager::UpdateScoreUI>(this);
  ComboManager::OnComboChanged.Subscribe<&UIManager::UpdateComboUI>(this);
  ScoreManager::OnMultiplierChanged.Subscribe<&UIManager::UpdateMultiplierUI>(this);
}

void UIManager::OnDisabled() {
  ScoreManager::OnScoreChanged.Unsubscribe<&UIManager::UpdateScoreUI>(this);
  ComboManager::OnComboChanged.Unsubscribe<&UIManager::UpdateComboUI>(this);
  ScoreManager::OnMultiplierChanged.Unsubscribe<&UIManager::UpdateMultiplierUI>(this);
}

void UIManager::UpdateScoreUI(const std::string& text, float score) { OnUpdatedScoreUI.Raise(text, score); }

void UIManager::UpdateComboUI(std::int32_t combo, float /*scoreValue*/) {
  // The combo event carries no text, so the empty string fills that slot; the count becomes a
  // float to fit the shared event shape.
  OnUpdatedComboValue.Raise(NO_TEXT, static_cast<float>(combo));
}

void UIManager::UpdateMultiplierUI(const std::string& text, float multiplier) {
  OnUpdatedMultiplierValue.Raise(text, multiplier);
}

}  // namespace game
