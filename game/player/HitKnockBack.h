#pragma once
// A hit taken shoves the enemy that dealt it back along the road, on screen only: its drawn model
// (the child of the enemy that its PartRig poses) leaps back and a little up, then eases home over
// m_seconds of real time, while the enemy itself walks on as the rules move it: its place, its
// collider and what becomes of it are never touched. A model whose enemy leaves the scene (back to
// its pool) is put home at once.
// On the character's object after TimingPlayer: it hears the contact that cost the health point
// right after TimingPlayer counted it. Hears TimingPlayer.OnPlayerHit.
#include <array>
#include <cstddef>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class HitKnockBack : public engine::Component {
public:
  static constexpr std::size_t MOST_AT_ONCE = 4;  // a fifth shove while four play takes the oldest's place
  static constexpr float SHOVE_SHARE = 0.25f;     // of m_seconds spent going back; the rest coming home

  // Shoves `enemy`'s drawn model away from the character, now.
  void Shove(engine::SceneObject& enemy);
  // The drawn model of `enemy` (the child its rig poses), or nullptr.
  static engine::SceneObject* ModelOf(const engine::SceneObject& enemy);

  // Authored.
  float m_distance = 1.6f;  // world units back along the road at the shove's peak
  float m_lift = 0.35f;     // world units up at the peak
  float m_seconds = 0.45f;  // real seconds from the shove to home

protected:
  void OnEnabled() override;
  void OnTriggerContact(engine::Collider& other) override;
  void OnFrame() override;

private:
  struct Shoved {
    engine::Ref<engine::SceneObject> model;
    engine::Vector3 home;  // its local position before the shove
    engine::Vector3 away;  // local offset at the peak
    double at = -1.0;      // real seconds; below 0: free
  };
  void HitTaken() { m_hitPending = true; }
  static void PutHome(Shoved& shoved);

  std::array<Shoved, MOST_AT_ONCE> m_shoved;
  bool m_hitPending = false;  // OnPlayerHit came in the contact now being sent
};

}  // namespace game
