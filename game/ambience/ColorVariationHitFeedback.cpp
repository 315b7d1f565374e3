#include "game/ambience/ColorVariationHitFeedback.h"

#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/player/UpgradableWeapon.h"
#include "game/progression/FlashingOption.h"

namespace game {

void ColorVariationHitFeedback::OnEnabled() {
  Listen<&ColorVariationHitFeedback::ColorChange>(UpgradableWeapon::OnStrikeFeedback);
}

void ColorVariationHitFeedback::OnFirstFrame() {
  if (auto* renderer = GetObject().GetComponent<engine::MeshRenderer>()) m_material = &renderer->GetMaterial();
}

void ColorVariationHitFeedback::ColorChange() {
  // The old routine must stop first, or its pending switch back would cut the new flash short:
  // with 0.3 s, a strike 0.2 s into a flash moves its end from 0.3 to 0.5 s.
  if (m_changeColorCoroutine) StopRoutine(m_changeColorCoroutine);
  m_changeColorCoroutine = StartRoutine(ChangeColorCoroutine());
}

// With the player's "Reduce flashing" each change of colour waits until FlashingOption allows it; a
// strike during a flash keeps the flash colour, which is no change.
engine::Routine ColorVariationHitFeedback::ChangeColorCoroutine() {
  // Still true when a strike interrupted a flash, so the restart only renews the hold.
  if (!m_isActivated) {
    while (!FlashingOption::MayChange(m_lastColorChange, GetTime().RealTime())) co_await engine::WaitForNextFrame{};
    SetFlashColor(true);
  }
  co_await engine::WaitForSeconds{m_activationDuration};
  while (!FlashingOption::MayChange(m_lastColorChange, GetTime().RealTime())) co_await engine::WaitForNextFrame{};
  SetFlashColor(false);
  m_changeColorCoroutine = {};
}

void ColorVariationHitFeedback::SetFlashColor(bool activated) {
  if (m_material) m_material->SetMainColor(activated ? m_activatedColor : m_deactivatedColor);
  m_isActivated = activated;
  m_lastColorChange = GetTime().RealTime();
}

}  // namespace game
