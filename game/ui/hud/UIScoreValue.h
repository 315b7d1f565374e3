#pragma once
// Shows the run's score in the general number form of the device's culture (12345678 reads
// 1.234568E+07); the row text is ignored. The label is the one on the component's own object, set to
// "0" when created. Hears UIManager.OnUpdatedScoreUI.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class UIScoreValue : public engine::Component {
public:
  void UpdateScoreUI(const std::string& text, float scoreValue);  // the text is ignored

  engine::Ref<engine::Label> m_scoreValueText;  // taken from the own object when created

protected:
  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace game
