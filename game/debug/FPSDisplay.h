#pragma once
// The frame-rate overlay: every frame, the whole part of 1 / the real (unscaled) duration of the last
// frame, followed by " FPS" ("47 FPS" for 0.021 s). The figure of the last frame alone, not an
// average, so it keeps counting while game time is frozen. Hears nothing.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class FPSDisplay : public engine::Component {
public:
  engine::Ref<engine::Label> display_Text;  // authored: plain text
  std::int32_t avgFrameRate = 0;
  float current = 0.0f;  // whole frames per second, as a float

protected:
  void OnFrame() override;
};

}  // namespace game
