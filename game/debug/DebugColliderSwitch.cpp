/*
 * Keeps the latest requested collider state in fields, so that one routine can apply it at once
 * and again at each game start.
 */
#include "game/debug/DebugColliderSwitch.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/debug/DebugMode.h"

namespace game {

void DebugColliderSwitch::OnCreated() { m_collider = GetObject().GetComponent<engine::Collider>(); }

void DebugColliderSwitch::OnEnabled() {
  Listen<&DebugColliderSwitch::ActivateCollider>(DebugMode::OnDebugActivateCollider);
  Listen<&DebugColliderSwitch::ApplyRequest>(GameManager::OnGameStart);
}

void DebugColliderSwitch::ActivateCollider(bool active) {
  m_requestedActive = active;
  m_hasRequest = true;
  ApplyRequest();
}

void DebugColliderSwitch::ApplyRequest() {
  // Without the flag, the default of true would switch the collider on at a game start before any
  // request.
  if (m_hasRequest && m_collider) m_collider->SetEnabled(m_requestedActive);
}

}  // namespace game
