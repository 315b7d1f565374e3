#pragma once
// The block of main-menu buttons, moved aside while the customization shop is open: each opening
// moves it MOVE_FACTOR units to the right of where it is (two openings: 2000), a closing puts it back
// at the anchored position it had when created. Hears GeneralEvents.OnCustomizationOpened and
// GeneralEvents.OnCustomizationClosed.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MainButtonsDisplay : public engine::Component {
public:
  static constexpr float MOVE_FACTOR = 1000.0f;  // canvas units

  void MoveOutOfScreen();
  void ResetPosition();

  engine::Vector2 m_initialPosition;                   // the home anchored position
  engine::Ref<engine::RectTransform> m_rectTransform;  // the own object's, taken when created

protected:
  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace game
