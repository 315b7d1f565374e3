#pragma once
// Switches two authored lists of objects with the flow: on OnTitleScreen the gameplay objects go off
// and the title-screen objects on; on OnGameStart the reverse. Game over changes nothing, so the
// gameplay objects stay visible behind the game-over screen.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class GameStateEnabler : public engine::Component {
public:
  std::vector<engine::Ref<engine::SceneObject>> m_objectsForTitleScreen;
  std::vector<engine::Ref<engine::SceneObject>> m_objectsForGameplay;

protected:
  void OnEnabled() override;

private:
  void ShowTitleScreenObjects();
  void ShowGameplayObjects();
};

}  // namespace game
