#pragma once
// Keeps the road endless with a fixed ring of equal-length parts: every physics step, once the part
// nearest the player has passed m_environmentAxisLimit, it is moved to just behind the farthest part
// and the next part in list order becomes the candidate. Raises and hears no events.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class EnvironmentManager : public engine::Component {
public:
  std::int32_t EnvironmentIndex() const { return m_environmentIndex; }  // the part recycled next
  const engine::Ref<engine::SceneObject>& FarestEnvironment() const { return m_referenceToFarestEnvironment; }

  // Authored values.
  float m_unitaryEnvironmentLength = 40.0f;  // world units along z of one part
  std::vector<engine::Ref<engine::SceneObject>> m_environmentPartList;  // nearest to farthest at the start
  float m_environmentAxisLimit = -50.0f;  // world z; a part strictly below it is recycled

protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

private:
  std::int32_t m_numberOfEnvironmentParts = 0;
  std::int32_t m_environmentIndex = 0;
  engine::Ref<engine::SceneObject> m_referenceToFarestEnvironment;
};

}  // namespace game
