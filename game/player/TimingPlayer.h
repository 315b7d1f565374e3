#pragma once
// The player character. A tap asks the weapon to strike (OnStrike), once the tutorial has been played
// and while controls are on. An enemy reaching the character's trigger costs one health point
// (OnBroadcastedPlayerCurrentHealth after every change): with health left it raises OnPlayerHit and
// blinks, untouchable, for m_invincibilityTime; at 0 it raises OnPlayerKilled (which ends the run),
// hides the model and leaves its broken-apart copy from the pools.
// Hears Controller.OnTap, GameManager.OnGameStart, OnGameOver and OnTitleScreen, and
// GameStateManager.OnBasicUpgradeIncreased.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/progression/BasicUpgradeData.h"

namespace engine {
class AudioSource;
}

namespace game {

class TimingPlayer : public engine::Component {
public:
  static inline engine::Event<> OnStrike;
  static inline engine::Event<> OnPlayerKilled;
  static inline engine::Event<> OnPlayerHit;  // health is still above 0
  static inline engine::Event<std::int32_t> OnBroadcastedPlayerCurrentHealth;

  void Strike(const engine::Vector3& cursorPosition);  // the position is not used
  void EnableControls();
  void DisableControls();
  void ResetHealth();        // back to the maximum, announced
  void EnablePlayer();       // title screen: model shown, collider on, footsteps; controls stay as they are
  void DisablePlayer();      // game over: footsteps stopped, model hidden, collider and controls off
  void EnablePlayerModel();
  void DisablePlayerModel();
  void EnableCollider();
  void DisableCollider();
  void GetMaxHealthFromSave();  // base plus the stored health upgrade; the current health is untouched
  void IncreaseMaxHealthAmount(std::int32_t basicUpgradeId);  // the health upgrade only; next game start
  void BoradcastPlayerCurrentHealth();

  std::int32_t CurrentHealthPoint() const { return m_currentHealthPoint; }
  std::int32_t MaxHealthPoint() const { return m_currentMaxHealthPoint; }
  bool IsControlEnabled() const { return m_isControlEnabled; }

  // Authored values.
  engine::Ref<const engine::Template> m_playerDismemberPrefab;  // spawned from its pool at death
  engine::Ref<engine::SceneObject> m_playerModel;               // shown, hidden and blinked
  std::int32_t m_maxHealthPoint = 2;                            // base health before upgrades
  float m_invincibilityTime = 2.0f;                             // seconds of game time after a hit
  engine::Ref<const BasicUpgradeData> m_basicHealthUpgradeData;  // the extra-health upgrade
  std::int32_t m_framesBetweenModelActivationState = 10;        // frames between two blinks
  engine::Ref<engine::AudioSource> m_footstepsSource;  // plays (looping) from the title screen to the game over

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnTriggerContact(engine::Collider& other) override;

private:
  engine::Routine InvincibilityCoroutine();

  bool m_isControlEnabled = false;
  std::int32_t m_currentHealthPoint = 0;
  std::int32_t m_currentMaxHealthPoint = 0;  // m_maxHealthPoint plus the stored upgrade amount
  engine::Ref<engine::Collider> m_playerCollider;  // the trigger on the character's own object
  engine::RoutineHandle m_invincibilityRoutine;
  double m_lastModelChange = -1.0e9;  // real seconds of the scene when the blink last showed or hid the model
};

}  // namespace game
