#pragma once
// The device's vibrator. Vibrate() is one request of the platform's own length (a rumble of
// RUMBLE_MILLISECONDS where SDL finds a haptic device with rumble). Every request is counted,
// device or not, so headless play and the tests can read how many were made.
// The haptic device is opened only when asked (the program with a window asks); headless, requests
// are only counted. Main thread only, like the rest of the engine.
#include <cstdint>

namespace engine {

class Vibration {
public:
  static constexpr std::uint32_t RUMBLE_MILLISECONDS = 400;
  static constexpr float RUMBLE_STRENGTH = 0.75f;  // 0 to 1

  static Vibration& Device();
  ~Vibration();

  void Vibrate();  // one request
  std::uint64_t RequestCount() const { return m_requests; }  // since start (or the last reset)
  void ResetCount() { m_requests = 0; }

  bool OpenHaptics();  // the first haptic device with rumble; false (and logged) when there is none
  void CloseHaptics();
  bool HasHaptics() const { return m_haptic != nullptr; }

private:
  Vibration() = default;

  void* m_haptic = nullptr;  // SDL_Haptic*, kept opaque so this header stays free of SDL
  bool m_subsystemStarted = false;
  std::uint64_t m_requests = 0;
};

}  // namespace engine
