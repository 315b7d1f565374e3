#pragma once
// The first haptic device with rumble that SDL finds (a game pad, a phone), for Vibration. Open()
// starts SDL's haptic subsystem and returns nullptr, and logs why, when there is no such device, so
// that the requests are only counted. Destroying it closes the device and the subsystem.
#include <SDL_haptic.h>

#include <memory>

#include "engine/device/HapticDevice.h"

namespace engine {

class SdlHaptics : public HapticDevice {
public:
  static std::unique_ptr<SdlHaptics> Open();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Rumble(float strength, std::uint32_t milliseconds) override;

private:
  explicit SdlHaptics(SDL_Haptic* haptic) : m_haptic(haptic) {}

  SDL_Haptic* m_haptic;
};

}  // namespace engine
