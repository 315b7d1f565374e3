#pragma once
// The device's vibrator. Vibrate() is one request of the platform's own length (a rumble of
// RUMBLE_MILLISECONDS on the haptic device the front end hands in, if any). Every request is
// counted, device or not, so headless play and the tests can read how many were made.
// Headless, no device is handed in and requests are only counted. Main thread only, like the rest
// of the engine.
#include <cstdint>
#include <memory>

#include "engine/device/HapticDevice.h"

namespace engine {

class Vibration {
public:
  static constexpr std::uint32_t RUMBLE_MILLISECONDS = 400;
  static constexpr float RUMBLE_STRENGTH = 0.75f;  // 0 to 1

  static Vibration& Device();

  void Vibrate();  // one request
  std::uint64_t RequestCount() const { return m_requests; }  // since start (or the last reset)
  void ResetCount() { m_requests = 0; }

  // The haptic device the front end found (nullptr: none, or the window closed); the previous one
  // is closed.
  void SetHaptics(std::unique_ptr<HapticDevice> haptics) { m_haptics = std::move(haptics); }
  bool HasHaptics() const { return m_haptics != nullptr; }

private:
  Vibration() = default;

  std::unique_ptr<HapticDevice> m_haptics;
  std::uint64_t m_requests = 0;
};

}  // namespace engine
