#pragma once
// A device that rumbles (a game pad, a phone's vibrator), handed to Vibration by the front end that
// found it. Closed when destroyed.
#include <cstdint>

namespace engine {

class HapticDevice {
public:
  virtual ~HapticDevice() = default;
  virtual void Rumble(float strength, std::uint32_t milliseconds) = 0;  // strength 0 to 1
};

}  // namespace engine
