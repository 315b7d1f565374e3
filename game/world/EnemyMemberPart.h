#pragma once
// One limb of a broken-apart enemy. Its first impact after each breaking apart is announced, on
// OnHeavyEnemyMemberPartHit or OnLightEnemyMemberPartHit as m_isHeavy says; touching the weapon or
// another limb is not an impact. Each announcement carries where the limb is, for the sound's pan.
// Hears its object's collision contacts.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace game {

class EnemyMemberPart final : public engine::Component {
public:
  static inline engine::Event<engine::Vector3> OnLightEnemyMemberPartHit;  // the limb's world position
  static inline engine::Event<engine::Vector3> OnHeavyEnemyMemberPartHit;

  std::int32_t Counter() const { return m_counter; }  // impacts announced since the last reassembly
  void ResetCounter() { m_counter = 0; }              // at reassembly

  bool m_isHeavy = false;  // authored

protected:
  void OnFirstFrame() override { m_counter = 0; }
  void OnCollisionContact(const engine::Collision& collision) override;

private:
  std::int32_t m_counter = 0;
};

}  // namespace game
