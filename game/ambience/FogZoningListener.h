#pragma once
// A sprite that stands for fog: at each zoning transition it blends from the fog colour of the look
// being left to that of the look being entered; a title-screen reset gives it back its authored
// colour (taken on its first frame). Hears ZoningManager.OnZoningFogStarted and OnZoningReset.
#include "game/ambience/ZoningListener.h"

namespace game {

class FogZoningListener : public ZoningListener {
public:
  void ResetListener(bool isZoningReset) override;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
