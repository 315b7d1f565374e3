#include "game/services/AdsMultiplierButton.h"

#include "engine/ads/AdvertService.h"
#include "engine/scene/Scene.h"
#include "game/economy/AdsUtility.h"
#include "game/services/AdsManager.h"

namespace game {

void AdsMultiplierButton::OnCreated() {
  if (m_button) m_buttonRef = m_button->GetComponent<engine::Button>();
}

void AdsMultiplierButton::OnEnabled() {
  SwitchState(true);
  Listen<&AdsMultiplierButton::ApplyReward>(AdsManager::OnRewardedAdsFinished);
}

void AdsMultiplierButton::OnDisabled() {
  SwitchState(false);
}

void AdsMultiplierButton::SwitchState(bool newState) {
  if (m_hideButton) {
    SetChildrenActive(newState);
    return;
  }
  if (newState) {
    StartRoutine(DelayActivation());
  } else if (m_buttonRef) {
    m_buttonRef->SetInteractable(false);
  }
}

void AdsMultiplierButton::SetChildrenActive(bool active) {
  m_childrenShown = active;
  // Children only: this component's own object stays active, so it keeps listening.
  for (engine::SceneObject* child : GetObject().Children()) child->SetActive(active);
}

engine::Routine AdsMultiplierButton::DelayActivation() {
  // Locked at once, so the screen never shows a button that a tap could use before the delay.
  if (m_buttonRef) m_buttonRef->SetInteractable(false);
  co_await engine::WaitForSeconds{m_delayToActivateButton};
  if (m_buttonRef) m_buttonRef->SetInteractable(true);
}

bool AdsMultiplierButton::IsActive() const {
  if (m_hideButton) return m_childrenShown;
  return m_buttonRef && m_buttonRef->IsInteractable();
}

void AdsMultiplierButton::WatchAd() {
  engine::AdvertService* service = GetScene().GetSystem<engine::AdvertService>();
  if (!service || !service->IsReady()) return;  // the button stays for another try
  SwitchState(false);
  service->Show(AdsManager::DEFAULT_REWARDED_PLACEMENT_ID);
}

void AdsMultiplierButton::ApplyReward() {
  // In 64 bits: a multiplier at the bottom of the range has no 32-bit predecessor.
  const std::int64_t bonus = static_cast<std::int64_t>(m_multiplier) - 1;
  if (bonus > 0) AdsUtility::OnAdMultiplierWatched.Raise(static_cast<std::int32_t>(bonus));
}

}  // namespace game
