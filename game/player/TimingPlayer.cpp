#include "game/player/TimingPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/player/Controller.h"
#include "game/progression/FlashingOption.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/PoolManager.h"

namespace game {

void TimingPlayer::OnCreated() { m_playerCollider = GetObject().GetComponent<engine::Collider>(); }

void TimingPlayer::OnEnabled() {
  Listen<&TimingPlayer::Strike>(Controller::OnTap);
  Listen<&TimingPlayer::EnableControls>(GameManager::OnGameStart);
  Listen<&TimingPlayer::ResetHealth>(GameManager::OnGameStart);
  Listen<&TimingPlayer::DisablePlayer>(GameManager::OnGameOver);
  Listen<&TimingPlayer::EnablePlayer>(GameManager::OnTitleScreen);
  Listen<&TimingPlayer::IncreaseMaxHealthAmount>(GameStateManager::OnBasicUpgradeIncreased);
}

void TimingPlayer::OnFirstFrame() {
  GetMaxHealthFromSave();
  m_currentHealthPoint = m_currentMaxHealthPoint;
  BoradcastPlayerCurrentHealth();
  m_isControlEnabled = false;
}

void TimingPlayer::GetMaxHealthFromSave() {
  std::int32_t amount = 0;
  if (m_basicHealthUpgradeData && GameStateManager::IsReady()) {
    // -1 means the state holds no record for the upgrade: nothing bought, not one point less.
    amount = std::max(GameStateManager::GameState().GetBasicUpgradeIndex(m_basicHealthUpgradeData->m_uniqueId), 0);
  }
  m_currentMaxHealthPoint = m_maxHealthPoint + amount;
}

void TimingPlayer::IncreaseMaxHealthAmount(std::int32_t basicUpgradeId) {
  if (m_basicHealthUpgradeData && basicUpgradeId == m_basicHealthUpgradeData->m_uniqueId) GetMaxHealthFromSave();
}

void TimingPlayer::ResetHealth() {
  m_currentHealthPoint = m_currentMaxHealthPoint;
  BoradcastPlayerCurrentHealth();
}

void TimingPlayer::BoradcastPlayerCurrentHealth() { OnBroadcastedPlayerCurrentHealth.Raise(m_currentHealthPoint); }

void TimingPlayer::Strike(const engine::Vector3& /*cursorPosition*/) {
  // Before the tutorial is played only the tutorial's own tap handler reacts.
  if (m_isControlEnabled && TutorialTrigger::HasPlayedTuto()) OnStrike.Raise();
}

void TimingPlayer::EnableControls() { m_isControlEnabled = true; }

void TimingPlayer::DisableControls() { m_isControlEnabled = false; }

void TimingPlayer::EnablePlayer() {
  EnablePlayerModel();
  EnableCollider();
  if (engine::AudioSource* footsteps = m_footstepsSource.Get()) footsteps->Play();
}

void TimingPlayer::DisablePlayer() {
  if (engine::AudioSource* footsteps = m_footstepsSource.Get()) footsteps->Stop();
  DisablePlayerModel();
  DisableCollider();
  DisableControls();
}

void TimingPlayer::EnablePlayerModel() {
  if (m_playerModel) m_playerModel->SetActive(true);
}

void TimingPlayer::DisablePlayerModel() {
  if (m_playerModel) m_playerModel->SetActive(false);
}

void TimingPlayer::EnableCollider() {
  if (m_playerCollider) m_playerCollider->SetEnabled(true);
}

void TimingPlayer::DisableCollider() {
  if (m_playerCollider) m_playerCollider->SetEnabled(false);
}

void TimingPlayer::OnTriggerContact(engine::Collider& other) {
  if (!other.GetObject().CompareTag(GameTags::ENEMY_TAG)) return;
  --m_currentHealthPoint;
  BoradcastPlayerCurrentHealth();
  if (m_currentHealthPoint >= 1) {
    OnPlayerHit.Raise();
    m_invincibilityRoutine = StartRoutine(InvincibilityCoroutine());
    return;
  }
  // The game flow ends the run inside this raise; its game over already hides the player.
  OnPlayerKilled.Raise();
  DisablePlayerModel();
  if (PoolManager::instance && m_playerDismemberPrefab) {
    const engine::Transform& transform = GetTransform();
    PoolManager::instance->SpawnPooledObject(m_playerDismemberPrefab.Get(), transform.Position(), transform.Rotation());
  }
}

// One step per frame. The timer is tested only every m_framesBetweenModelActivationState frames, so the
// invincibility lasts the first whole number of blinks whose game time reaches m_invincibilityTime;
// while the time scale is 0 the model keeps blinking and the timer stands still. With the player's
// "Reduce flashing" the model holds each look until FlashingOption lets it change (three changes a
// second at most, whatever the frame rate), and the collider comes back with the model's last change.
engine::Routine TimingPlayer::InvincibilityCoroutine() {
  DisableCollider();
  float timer = 0.0f;
  bool shown = false;
  // At least one frame per blink, so that a zero authored here can never spin inside one frame.
  const int framesPerBlink = std::max(m_framesBetweenModelActivationState, 1);
  while (timer < m_invincibilityTime) {
    while (!FlashingOption::MayChange(m_lastModelChange, GetTime().RealTime())) {
      timer += GetTime().DeltaTime();
      co_await engine::WaitForEndOfFrame{};
    }
    if (timer >= m_invincibilityTime) break;
    if (m_playerModel) m_playerModel->SetActive(shown);
    m_lastModelChange = GetTime().RealTime();
    shown = !shown;
    for (int frame = 0; frame < framesPerBlink; ++frame) {
      timer += GetTime().DeltaTime();
      co_await engine::WaitForEndOfFrame{};
    }
  }
  const bool hidden = shown;  // the next change would have shown the model
  if (hidden) {
    while (!FlashingOption::MayChange(m_lastModelChange, GetTime().RealTime())) co_await engine::WaitForEndOfFrame{};
    m_lastModelChange = GetTime().RealTime();
  }
  EnablePlayerModel();
  EnableCollider();
}

}  // namespace game
