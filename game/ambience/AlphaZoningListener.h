#pragma once
// A sprite seen only at night: invisible from its first frame, it fades in at the first zoning
// transition, out at the next, and so on; a title-screen reset makes it invisible again.
// Hears ZoningManager.OnZoningAlphaStarted and OnZoningReset.
#include "game/ambience/ZoningListener.h"

namespace game {

class AlphaZoningListener : public ZoningListener {
public:
  void ResetListener(bool isZoningReset) override;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
