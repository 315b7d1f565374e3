#pragma once
// A two-state button caption: the state starts on; each SwitchState (bound to the button's click when
// the scene is authored) flips it and writes m_onTextValue or m_offTextValue into the caption. The
// authored caption stays until the first switch. The option buttons below are its two kinds.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class BinaryStateButton : public engine::Component {
public:
  void SwitchState();  // invert, then the base UpdateText
  void UpdateText();   // not overridable: the kinds have their own, which end by calling this one
  bool IsOn() const { return m_isOn; }

  // Authored.
  engine::Ref<engine::Label> m_buttonText;
  std::string m_onTextValue = "ON";
  std::string m_offTextValue = "OFF";

protected:
  void OnCreated() override;

  bool m_isOn = true;
};

}  // namespace game
