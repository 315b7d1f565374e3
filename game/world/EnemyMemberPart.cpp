/*
 * Lets one contact through as a heavy or light announcement, after which the counter blocks more
 * until it is reset.
 */
#include "game/world/EnemyMemberPart.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameTags.h"

namespace game {

void EnemyMemberPart::OnCollisionContact(const engine::Collision& collision) {
  if (m_counter > 0) return;
  const engine::SceneObject* other = collision.gameObject;
  // Returns before the increment, so a later impact is still announced; a contact without an
  // object counts.
  if (other && (other->CompareTag(GameTags::WEAPON_TAG) || other->CompareTag(GameTags::ENEMY_MEMBER_PART))) return;
  const engine::Vector3 where = GetTransform().Position();
  if (m_isHeavy) {
    OnHeavyEnemyMemberPartHit.Raise(where);
  } else {
    OnLightEnemyMemberPartHit.Raise(where);
  }
  ++m_counter;
}

}  // namespace game
