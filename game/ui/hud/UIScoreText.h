#pragma once
// Shows the text of the current scoring row (rich text), as the score relay sends it; the score
// itself is ignored. The label is the one on the component's own object, cleared when created.
// Hears UIManager.OnUpdatedScoreUI.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class UIScoreText : public engine::Component {
public:
  void UpdateScoreUI(const std::string& text, float scoreValue);  // the value is ignored

  engine::Ref<engine::Label> m_scoreValueText;  // taken from the own object when created

protected:
  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace game
