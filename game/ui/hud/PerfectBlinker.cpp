/*
 * Switches one object on and off with the run; the first frame hides it too, so it need not be
 * authored inactive.
 */
#include "game/ui/hud/PerfectBlinker.h"

#include "game/core/GameManager.h"

namespace game {

void PerfectBlinker::OnEnabled() {
  Listen<&PerfectBlinker::Show>(GameManager::OnGameStart);
  Listen<&PerfectBlinker::Hide>(GameManager::OnGameOver);
}

void PerfectBlinker::OnFirstFrame() { Hide(); }

void PerfectBlinker::Show() {
  if (m_perfectText) m_perfectText->SetActive(true);
}

void PerfectBlinker::Hide() {
  if (m_perfectText) m_perfectText->SetActive(false);
}

}  // namespace game
