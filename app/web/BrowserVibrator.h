#pragma once
// BrowserVibrator: the phone's vibrator as the browser offers it (navigator.vibrate), for Vibration.
// A phone's vibrator has one strength: a request is its length alone. Where the browser has no
// vibration (a desktop, iOS Safari), a request does nothing.
#include <cstdint>

#include "engine/device/HapticDevice.h"

namespace app {

class BrowserVibrator : public engine::HapticDevice {
public:
  void Rumble(float strength, std::uint32_t milliseconds) override;
};

}  // namespace app
