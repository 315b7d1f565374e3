#pragma once
// Flashes its object's colour on each strike of the earlier upgradable weapon: the object's own copy
// of its renderer's material turns m_activatedColor for m_activationDuration seconds of game time,
// then m_deactivatedColor; a strike during a flash restarts it. Hears UpgradableWeapon.OnStrikeFeedback
// (the live weapon with the perfect zone does not raise it). With "Reduce flashing" the colour changes
// three times a second at most (FlashingOption).
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace game {

class ColorVariationHitFeedback : public engine::Component {
public:
  void ColorChange();

  engine::Color m_activatedColor = engine::Color::Red();
  engine::Color m_deactivatedColor = engine::Color::White();
  float m_activationDuration = 0.3f;  // game seconds
  engine::RoutineHandle m_changeColorCoroutine;
  engine::Ref<engine::Material> m_material;  // the renderer's own copy, taken on the first frame

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;

private:
  engine::Routine ChangeColorCoroutine();
  void SetFlashColor(bool activated);

  bool m_isActivated = false;         // the material shows m_activatedColor
  double m_lastColorChange = -1.0e9;  // real seconds of the scene of the last change of colour
};

}  // namespace game
