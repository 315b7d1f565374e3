#pragma once
// Shows the combo count in the general number form, from a combo of 2 upward: a count of 1 or less
// (a first kill, a break) leaves the last shown count in place. Hears UIManager.OnUpdatedComboValue.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class UIComboValue : public engine::Component {
public:
  void UpdateComboUI(const std::string& text, float comboValue);  // the text is ignored

  // Authored; replaced on the first frame by the label on the own object when it has one.
  engine::Ref<engine::Label> m_comboValueText;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
