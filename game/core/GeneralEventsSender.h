#pragma once
// The scene component that menu controls are bound to: forwards each call to the general events hub.
#include "engine/scene/Component.h"

namespace game {

class GeneralEventsSender : public engine::Component {
public:
  void SetCustomizationActive(bool isActive);  // true: the shop opens; false: it closes
  void ToggleAudio();
  void ToggleVibration();
  void ContactUs();
  void CheckEULA();
  void Replay();
};

}  // namespace game
