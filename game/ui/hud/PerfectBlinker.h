#pragma once
// The perfect-text indicator: hidden on the first frame, shown when a run starts, hidden at the game
// over (any blinking is the indicator's own authored content). Hears GameManager.OnGameStart and
// GameManager.OnGameOver.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class PerfectBlinker : public engine::Component {
public:
  void Show();
  void Hide();

  engine::Ref<engine::SceneObject> m_perfectText;  // authored: holds the indicator

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
