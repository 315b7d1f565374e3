#pragma once
// Base of the sprites that follow the day/night zoning: runs a timed colour blend on game time whose
// current value (m_lerpedColor) the sprite takes in its own frame update (the sprite renderer on the
// same object, taken by each kind on its first frame). The fog kind blends between
// fog colours, the alpha kind fades a white sprite in and out; each says how it takes a title-screen
// reset. A new blend replaces one still running. Raises nothing; the kinds say what they hear.
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

class ZoningListener : public engine::Component {
public:
  void LerpColor(engine::Color from, engine::Color to, float duration);  // duration in game seconds
  void LerpOnlyAlpha(float duration);  // fades in when transparent, out otherwise; flips m_isTransparent
  virtual void ResetListener(bool isZoningReset) = 0;

  bool m_isTransitioning = false;
  bool m_isTransparent = false;  // the alpha kind: transparent, or being made so
  engine::Color m_initialColor = engine::Color::White();  // the fog kind: the sprite's authored colour
  engine::Color m_lerpedColor = engine::Color::White();
  engine::Color m_whiteColor = engine::Color::White();
  engine::Color m_transparentColor = {1.0f, 1.0f, 1.0f, 0.0f};
  float m_lerpStep = 0.0f;
  engine::Ref<engine::SpriteRenderer> m_sprite;

protected:
  void TakeSprite();         // the sprite renderer of this object, or none
  void OnFrame() override;   // while blending, the sprite takes the blend's colour
  engine::Routine LerpColorRoutine(engine::Color from, engine::Color to, float duration);

private:
  engine::RoutineHandle m_blend;
};

}  // namespace game
