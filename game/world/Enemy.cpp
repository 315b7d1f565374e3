#include "game/world/Enemy.h"

#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/PoolManager.h"

namespace game {

// Enemies are made with their pools at load and subscribe each time they are handed out.
Enemy::Enemy() {
  UpgradableWeaponWithPerfect::OnEnemyStruck.ReserveListener();
  GameManager::OnTitleScreen.ReserveListener();
}

Enemy::~Enemy() {
  UpgradableWeaponWithPerfect::OnEnemyStruck.ReleaseListener();
  GameManager::OnTitleScreen.ReleaseListener();
}

void Enemy::OnEnabled() {
  Listen<&Enemy::KillWithPerfect>(UpgradableWeaponWithPerfect::OnEnemyStruck);
  Listen<&Enemy::ReturnToPool>(GameManager::OnTitleScreen);
}

void Enemy::OnFrame() {
  // With the default of -20, an enemy at z -20 stays and one at -20.1 goes back.
  if (GetTransform().Position().z < m_distanceBeforeReturningToPool) ReturnToPool();
}

void Enemy::KillWithPerfect(engine::SceneObject& enemy, bool isKilledByPerfect) {
  // The event is static and reaches each enabled enemy, so the object's address picks out the one
  // that was struck.
  if (&enemy != &GetObject()) return;
  OnKilledWithPerfect.Raise(GetObject(), isKilledByPerfect);
  LeaveBrokenApart();
}

void Enemy::Kill(engine::SceneObject& enemy) {
  if (&enemy != &GetObject()) return;
  OnKilled.Raise(enemy);
  LeaveBrokenApart();
}

// After the kill is announced, so that its listeners still find the enemy in place.
void Enemy::LeaveBrokenApart() {
  if (m_dismembermentPrefab) SpawnDismemberedVersion();
  ReturnToPool();
}

void Enemy::SpawnDismemberedVersion() {
  // Without a pool registry the enemy still returns to its pool, only without leaving a copy.
  if (!PoolManager::instance) return;
  const engine::Transform& transform = GetTransform();
  PoolManager::instance->SpawnPooledObject(m_dismembermentPrefab.Get(), transform.Position(), transform.Rotation());
}

void Enemy::ReturnToPool() { GetObject().SetActive(false); }

}  // namespace game
