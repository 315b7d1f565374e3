#pragma once
// The shape shared by the upgrade panel's two buy buttons: an upgrade id and a tap that raises the
// owning class's static OnClicked with it. Owner is the concrete button (UpgradableObjectButton,
// BasicUpgradableObjectButton), which declares its own OnClicked, so each kind keeps its own channel.
//
// Authoring: bind ExecuteAction to the click of the Button on the same object.
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

template <class Owner>
class UpgradeClickButton : public engine::Component {
public:
  void SetUpgradableId(std::int32_t id) { m_upgradeId = id; }
  std::int32_t UpgradeId() const { return m_upgradeId; }
  void ExecuteAction() { Owner::OnClicked.Raise(m_upgradeId); }  // the tap

protected:
  std::int32_t m_upgradeId = 0;  // set by the part's Init
};

}  // namespace game
