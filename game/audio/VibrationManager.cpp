#include "game/audio/VibrationManager.h"

#include <cmath>
#include <cstdint>

#include "engine/device/Vibration.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GeneralEvents.h"
#include "game/player/TimingPlayer.h"
#include "game/progression/OptionsManager.h"

namespace game {

void VibrationManager::OnCreated() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    GetScene().Destroy(*this);  // the component only
  }
  m_vibrationTimer = 0.0f;
  // Read now too: a vibration button shown at load reads the flag before any first frame.
  if (instance == this) FetchAndApplyPlayerPrefOption();
}

void VibrationManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void VibrationManager::OnEnabled() {
  Listen<static_cast<void (VibrationManager::*)()>(&VibrationManager::Vibrate)>(TimingPlayer::OnPlayerHit);
  Listen<static_cast<void (VibrationManager::*)()>(&VibrationManager::Vibrate)>(TimingPlayer::OnPlayerKilled);
  Listen<&VibrationManager::ToggleVibration>(GeneralEvents::OnVibrationOptionSwitched);
}

void VibrationManager::OnFirstFrame() { FetchAndApplyPlayerPrefOption(); }

void VibrationManager::Vibrate() { Vibrate(m_vibrationMaxDuration); }

void VibrationManager::Vibrate(float duration) {
  if (m_isVibrationDisabled) return;
  const float step = GetTime().DeltaTime();
  // With game time frozen the steps would never add up to the duration: no request at all, rather
  // than a loop that never ends. A duration of 0 or less needs no step either.
  if (step > 0.0f && duration > 0.0f) {
    // The smallest whole number of steps that add up to the duration, counted exactly: adding 1/60
    // in floats 120 times falls just short of 2 and would ask once more.
    const double exactStep = step;
    std::uint64_t requests = static_cast<std::uint64_t>(std::ceil(duration / exactStep));
    while (requests > 1 && static_cast<double>(requests - 1) * exactStep >= duration) --requests;
    while (static_cast<double>(requests) * exactStep < duration) ++requests;
    for (std::uint64_t i = 0; i < requests; ++i) {
      m_vibrationTimer += step;
      engine::Vibration::Device().Vibrate();
    }
  }
  m_vibrationTimer = 0.0f;
}

void VibrationManager::ToggleVibration() {
  m_isVibrationDisabled = !m_isVibrationDisabled;
  OptionsManager::SaveBooleanOption(PLAYER_PREF_VIBRATION_OPTION, m_isVibrationDisabled);
}

void VibrationManager::FetchAndApplyPlayerPrefOption() {
  m_isVibrationDisabled = OptionsManager::GetBooleanOption(PLAYER_PREF_VIBRATION_OPTION);
}

}  // namespace game
