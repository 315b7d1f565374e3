/*
 * Each frame poses the swinging joints from one shared cycle, then, while the animator is in the
 * named state, writes the keyed joint again with a mix of its swing and its keys. Angles are
 * applied to the stored rest rotation, not to last frame's pose, so no drift builds up. A joint
 * that both swings and is keyed must be added with AddSwing before SetKeyedState, which looks it
 * up by address.
 */
#include "engine/animation/PartRig.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float TURN = 6.2831853f;
constexpr float BLEND = 0.12f;  // normalized time over which the keyed pose takes over and gives back

float EaseOut(float u) { return 1.0f - (1.0f - u) * (1.0f - u); }
}  // namespace

void PartRig::AddSwing(Transform& joint, const Vector3& axis, float degrees, float phase) {
  m_swings.push_back({&joint, joint.LocalRotation(), axis, degrees, phase});
}

void PartRig::SetKeyedState(Ref<Animator> animator, std::string state, Transform& joint, const Vector3& axis,
                            std::vector<Key> keys) {
  m_animator = animator;
  m_state = std::move(state);
  m_keys = std::move(keys);
  m_hasKeyedSwing = false;
  for (std::size_t i = 0; i < m_swings.size(); ++i) {
    if (m_swings[i].joint == &joint) {
      m_hasKeyedSwing = true;
      m_keyedSwing = i;
    }
  }
  // A joint that swings may be mid-swing by now, so its stored rest is reused rather than its
  // present rotation.
  m_keyed = {&joint, m_hasKeyedSwing ? m_swings[m_keyedSwing].rest : joint.LocalRotation(), axis, 0.0f, 0.0f};
}

float PartRig::KeyedDegrees(float t) const {
  if (m_keys.empty()) return 0.0f;
  if (t <= m_keys.front().time) return m_keys.front().degrees;
  for (std::size_t i = 1; i < m_keys.size(); ++i) {
    const Key& to = m_keys[i];
    if (t > to.time) continue;
    const Key& from = m_keys[i - 1];
    const float span = to.time - from.time;
    const float u = span > 0.0f ? (t - from.time) / span : 1.0f;
    // Keys of 10 degrees at 0.2 and 50 at 0.6, asked at 0.4: u is 0.5, eased to 0.75, giving 40.
    return from.degrees + (to.degrees - from.degrees) * EaseOut(u);
  }
  return m_keys.back().degrees;
}

float PartRig::SwingDegrees(const Swing& swing) const {
  return swing.degrees * std::sin(TURN * (m_cycle + swing.phase));
}

void PartRig::OnFrame() {
  m_cycle += GetScene().GetTime().DeltaTime() * m_cyclesPerSecond;
  // Dropping whole turns leaves the sine unchanged and keeps the float precise in a long run.
  m_cycle -= std::floor(m_cycle);
  for (const Swing& swing : m_swings) {
    swing.joint->SetLocalRotation(swing.rest * Quaternion::AngleAxis(SwingDegrees(swing), swing.axis));
  }
  const Animator* animator = m_animator.Get();
  const bool keyed = animator && m_keyed.joint && animator->CurrentStateName() == m_state;
  // Set before the early return, so the trail also goes off once the state ends.
  if (TrailRenderer* trail = m_trail.Get()) trail->SetEmitting(keyed);
  if (!keyed) return;
  const float t = std::clamp(animator->GetNormalizedTime(), 0.0f, 1.0f);
  const float cycle = m_hasKeyedSwing ? SwingDegrees(m_swings[m_keyedSwing]) : 0.0f;
  // Weight is 0 at both ends and 1 from 0.12 to 0.88; at t = 0.06 it is 0.5, halfway between swing
  // and keys. A looping state past its first play stays clamped at 1, which leaves the swing
  // alone.
  const float weight = std::min({1.0f, t / BLEND, (1.0f - t) / BLEND});
  const float degrees = cycle + (KeyedDegrees(t) - cycle) * std::max(weight, 0.0f);
  m_keyed.joint->SetLocalRotation(m_keyed.rest * Quaternion::AngleAxis(degrees, m_keyed.axis));
}

}  // namespace engine
