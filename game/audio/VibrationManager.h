#pragma once
// Makes the device vibrate when the player is hit and when the player is killed, unless the player
// switched vibration off; the option is kept in the device preference "IsVibrationDisabled".
// Vibrate(duration) issues, within the one call, as many device requests as frame steps of game time
// add up to the duration; with game time frozen (a step of 0) or a duration of 0 or less it issues none.
// Hears TimingPlayer.OnPlayerHit and OnPlayerKilled (Vibrate), GeneralEvents.OnVibrationOptionSwitched
// (ToggleVibration). Raises nothing.
#include "engine/scene/Component.h"

namespace game {

class VibrationManager : public engine::Component {
public:
  static constexpr const char* PLAYER_PREF_VIBRATION_OPTION = "IsVibrationDisabled";
  static inline VibrationManager* instance = nullptr;  // the one live manager; nullptr when there is none

  bool IsVibrationDisabled() const { return m_isVibrationDisabled; }  // read by the vibration option button

  void Vibrate();                  // Vibrate(m_vibrationMaxDuration)
  void Vibrate(float duration);    // seconds of game time
  void ToggleVibration();          // switches the option and stores it
  void FetchAndApplyPlayerPrefOption();  // reads the stored option; absent: vibration on

  float VibrationTimer() const { return m_vibrationTimer; }

  // Authored values.
  float m_vibrationMaxDuration = 2.0f;  // seconds used by Vibrate()
  bool m_showEditorDebugLog = false;    // authored flag; nothing reads it

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

private:
  bool m_isVibrationDisabled = false;
  float m_vibrationTimer = 0.0f;  // game seconds accumulated by the call under way; 0 between calls
};

}  // namespace game
