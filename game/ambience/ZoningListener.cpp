#include "game/ambience/ZoningListener.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void ZoningListener::TakeSprite() { m_sprite = GetObject().GetComponent<engine::SpriteRenderer>(); }

void ZoningListener::OnFrame() {
  if (m_isTransitioning && m_sprite) m_sprite->SetColor(m_lerpedColor);
}

void ZoningListener::LerpColor(engine::Color from, engine::Color to, float duration) {
  // Two blends at once would share m_lerpStep and run at twice the pace: the newer one wins.
  StopRoutine(m_blend);
  m_blend = StartRoutine(LerpColorRoutine(from, to, duration));
}

void ZoningListener::LerpOnlyAlpha(float duration) {
  if (m_isTransparent) {
    LerpColor(m_transparentColor, m_whiteColor, duration);
  } else {
    LerpColor(m_whiteColor, m_transparentColor, duration);
  }
  m_isTransparent = !m_isTransparent;
}

engine::Routine ZoningListener::LerpColorRoutine(engine::Color from, engine::Color to, float duration) {
  m_isTransitioning = true;
  m_lerpStep = 0.0f;
  const float wait = GetTime().DeltaTime();  // one frame's length, kept for the whole blend
  while (m_lerpStep < 1.0f) {
    m_lerpedColor = engine::Color::Lerp(from, to, m_lerpStep);
    co_await engine::WaitForSeconds{wait};
    m_lerpStep += GetTime().DeltaTime() / duration;
  }
  m_isTransitioning = false;
}

}  // namespace game
