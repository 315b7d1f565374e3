#pragma once
// The fire effect of a rising multiplier: a multiplier above 1 (re)starts it from the beginning by
// switching its object off and on; a multiplier of 1 or less leaves it running; only the game over
// stops it; with "Reduce flashing" a running effect restarts three times a second at most
// (FlashingOption). Hears UIManager.OnUpdatedMultiplierValue and GameManager.OnGameOver.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class UIFxController : public engine::Component {
public:
  void PlayFireFx(const std::string& newText, float newMultiplierValue);  // the text is ignored
  void PlayFx(const engine::Ref<engine::SceneObject>& fxToPlay);           // off if active, then on
  void DisableFireFx();

  engine::Ref<engine::SceneObject> m_fireFx;  // authored: holds the fire effect

protected:
  void OnEnabled() override;

private:
  double m_lastRestart = -1.0e9;  // real seconds of the scene of the last start or restart
};

}  // namespace game
