#pragma once
// The in-run distance counter: every frame of a run it shows the run's elapsed game time times
// m_speedMultiplier with two decimals in the device's culture ("12.50", "12,50"); outside a run it
// keeps its last text. Reads GameManager.instance every frame; hears no event.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class TraveledDistanceFeedbackHandler : public engine::Component {
public:
  // Authored.
  engine::Ref<engine::Label> m_traveledDistanceText;
  float m_speedMultiplier = 1.0f;  // distance per second of run time

protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
