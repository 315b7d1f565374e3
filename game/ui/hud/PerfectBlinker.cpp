/*
 * Shows one scene object for the length of a run by switching its active state on two game events;
 * without that object nothing happens.
 */
#include "game/ui/hud/PerfectBlinker.h"

#include "game/core/GameManager.h"

namespace game {

void PerfectBlinker::OnEnabled() {
  GameManager::OnGameStart.Subscribe<&PerfectBlinker::Show>(this);
  GameManager::OnGameOver.Subscribe<&PerfectBlinker::Hide>(this);
}

void PerfectBlinker::OnDisabled() {
  GameManager::OnGameStart.Unsubscribe<&PerfectBlinker::Show>(this);
  GameManager::OnGameOver.Unsubscribe<&PerfectBlinker::Hide>(this);
}

// Hides the indicator whatever state it was authored in.
void PerfectBlinker::OnFirstFrame() { Hide(); }

void PerfectBlinker::Show() {
  if (m_perfectText) m_perfectText->SetActive(true);
}

void PerfectBlinker::Hide() {
  if (m_perfectText) m_perfectText->SetActive(false);
}

}  // namespace game
