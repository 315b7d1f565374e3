#pragma once
// A pooled enemy walking towards the player. It dies when a strike names its own object: it raises
// OnKilledWithPerfect while still in place, leaves its broken-apart copy there and returns to its pool.
// It also returns, silently, once it is behind the player past m_distanceBeforeReturningToPool.
// Hears UpgradableWeaponWithPerfect.OnEnemyStruck and GameManager.OnTitleScreen while enabled.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/world/IPoolable.h"

namespace game {

class Enemy : public engine::Component, public IPoolable {
public:
  Enemy();  // reserves its place among the listeners of the events it hears
  ~Enemy() override;

  // The dying enemy's object, borrowed for the call only.
  static inline engine::Event<engine::SceneObject&> OnKilled;
  static inline engine::Event<engine::SceneObject&, bool> OnKilledWithPerfect;  // (enemy, isKilledByPerfect)

  void KillWithPerfect(engine::SceneObject& enemy, bool isKilledByPerfect);  // ignores other objects
  void Kill(engine::SceneObject& enemy);  // as KillWithPerfect, raising OnKilled instead; unused by the game
  void SpawnDismemberedVersion();         // at this enemy's world position and rotation
  void ReturnToPool() override;

  // Authored values.
  engine::Ref<const engine::Template> m_dismembermentPrefab;  // empty: no broken-apart copy
  float m_distanceBeforeReturningToPool = -20.0f;              // world z; returned when strictly below

protected:
  void OnEnabled() override;
  void OnFrame() override;

private:
  void LeaveBrokenApart();
};

}  // namespace game
