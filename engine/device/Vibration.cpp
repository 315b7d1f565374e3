/*
 * Keeps one process-wide vibrator, created on first use, that counts requests before rumbling.
 */
#include "engine/device/Vibration.h"

namespace engine {

Vibration& Vibration::Device() {
  static Vibration device;
  return device;
}

void Vibration::Vibrate() {
  ++m_requests;
  if (m_haptics) m_haptics->Rumble(RUMBLE_STRENGTH, RUMBLE_MILLISECONDS);
}

}  // namespace engine
