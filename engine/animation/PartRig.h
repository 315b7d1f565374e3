#pragma once
// Poses a model built of jointed parts (a character, an enemy): each swinging joint turns about its
// axis in a cycle (a run, a walk), from the pose it had when added, and one joint may be taken over
// by keyed angles while an Animator plays a named state (a strike), the keys eased out between them
// and blended with the cycle at both ends. A trail may be switched on for the keyed state only. On
// game time, so a paused game stands still. The joints are descendants of the rig's own object and
// live as long as it. No allocation once built.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;
class TrailRenderer;
class Transform;

class PartRig : public Component {
public:
  struct Key {
    float time = 0.0f;     // normalized time of the state, ascending
    float degrees = 0.0f;  // about the joint's axis, from its pose when added
  };

  float m_cyclesPerSecond = 1.5f;

  // `phase` in cycles (0.5: opposite); the joint's present local rotation is its rest.
  void AddSwing(Transform& joint, const Vector3& axis, float degrees, float phase);
  // While `animator` plays `state`, `joint` follows the keys (at least one) instead of its swing.
  void SetKeyedState(Ref<Animator> animator, std::string state, Transform& joint, const Vector3& axis, std::vector<Key> keys);
  void SetKeyedTrail(Ref<TrailRenderer> trail) { m_trail = trail; }

  float KeyedDegrees(float normalizedTime) const;  // the keys' angle at that time

protected:
  void OnFrame() override;

private:
  struct Swing {
    Transform* joint = nullptr;
    Quaternion rest;
    Vector3 axis;
    float degrees = 0.0f;
    float phase = 0.0f;
  };
  float SwingDegrees(const Swing& swing) const;

  std::vector<Swing> m_swings;
  float m_cycle = 0.0f;  // cycles so far, wrapped to [0, 1)
  Ref<Animator> m_animator;
  std::string m_state;
  Swing m_keyed;  // its degrees unused: the keys say
  bool m_hasKeyedSwing = false;  // the keyed joint also swings (its swing is m_swings[m_keyedSwing])
  std::size_t m_keyedSwing = 0;
  std::vector<Key> m_keys;
  Ref<TrailRenderer> m_trail;
};

}  // namespace engine
