#pragma once
// Restarts one of three authored sets of effects on the character according to the class of each
// strike of the live weapon: successful, perfect or missed. An effect plays when its object is
// activated, so one still playing from the previous strike is switched off and on again.
// Hears UpgradableWeaponWithPerfect's successful, perfect and missed strike feedback; raises nothing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class PlayerFxController : public engine::Component {
public:
  using FxList = std::vector<engine::Ref<engine::SceneObject>>;

  void PlayAttackFx();
  void PlayPerfectAttackFx();
  void PlayMissedAttackFx();
  void PlayFXInList(const FxList& fxList);  // in list order
  void PlayFX(const engine::Ref<engine::SceneObject>& fx);  // an inactive parent keeps it hidden

  // Authored values.
  FxList m_fxAttackWeaponList;
  FxList m_fxPerfectAttackWeaponList;
  FxList m_fxMissedAttackWeaponList;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
