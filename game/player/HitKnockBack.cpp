#include "game/player/HitKnockBack.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PartRig.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/GameTags.h"
#include "game/player/TimingPlayer.h"

namespace game {

namespace {
constexpr float PI = 3.14159265358979f;
}  // namespace

void HitKnockBack::OnEnabled() { Listen<&HitKnockBack::HitTaken>(TimingPlayer::OnPlayerHit); }

void HitKnockBack::OnTriggerContact(engine::Collider& other) {
  // TimingPlayer heard this contact first: it raised OnPlayerHit if it cost a health point.
  const bool hit = m_hitPending;
  m_hitPending = false;
  if (hit && other.GetObject().CompareTag(GameTags::ENEMY_TAG)) Shove(other.GetObject());
}

engine::SceneObject* HitKnockBack::ModelOf(const engine::SceneObject& enemy) {
  for (engine::SceneObject* child : enemy.Children()) {
    if (child->GetComponent<engine::PartRig>()) return child;
  }
  return nullptr;
}

void HitKnockBack::Shove(engine::SceneObject& enemy) {
  engine::SceneObject* model = ModelOf(enemy);
  if (!model) return;
  const double now = GetScene().GetTime().RealTime();
  // Its own slot if it is being shoved already (its home stays the one before), else the oldest.
  Shoved* slot = &m_shoved[0];
  for (Shoved& shoved : m_shoved) {
    if (shoved.at >= 0.0 && shoved.model.Get() == model) {
      slot = &shoved;
      break;
    }
    if (shoved.at < slot->at) slot = &shoved;
  }
  if (slot->model.Get() != model) {
    if (slot->at >= 0.0) PutHome(*slot);
    slot->model = *model;
    slot->home = model->GetTransform().LocalPosition();
  }
  // Back along the road, away from the character, in the enemy's own axes.
  const float side = enemy.GetTransform().Position().z >= GetTransform().Position().z ? 1.0f : -1.0f;
  const engine::Vector3 worldAway{0.0f, m_lift, side * m_distance};
  slot->away = enemy.GetTransform().Rotation().Inverse() * worldAway;
  slot->at = now;
}

void HitKnockBack::PutHome(Shoved& shoved) {
  if (engine::SceneObject* model = shoved.model.Get()) model->GetTransform().SetLocalPosition(shoved.home);
  shoved.at = -1.0;
}

void HitKnockBack::OnFrame() {
  const double now = GetScene().GetTime().RealTime();
  for (Shoved& shoved : m_shoved) {
    if (shoved.at < 0.0) continue;
    engine::SceneObject* model = shoved.model.Get();
    const float t = m_seconds > 0.0f ? static_cast<float>((now - shoved.at) / m_seconds) : 1.0f;
    if (!model || t >= 1.0f || !model->ActiveInHierarchy()) {
      PutHome(shoved);
      continue;
    }
    // Out fast (easing out), home slower (easing in and out); the lift is one arc over both.
    float reach;
    if (t < SHOVE_SHARE) {
      const float u = t / SHOVE_SHARE;
      reach = 1.0f - (1.0f - u) * (1.0f - u);
    } else {
      const float u = (t - SHOVE_SHARE) / (1.0f - SHOVE_SHARE);
      reach = 0.5f + 0.5f * std::cos(u * PI);
    }
    const float arc = std::sin(std::min(t / (2.0f * SHOVE_SHARE), 1.0f) * PI);
    const engine::Vector3 away = shoved.away;
    const engine::Vector3 offset{away.x * reach, away.y * arc, away.z * reach};
    model->GetTransform().SetLocalPosition(shoved.home + offset);
  }
}

}  // namespace game
