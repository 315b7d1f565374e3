/*
 * Counts vibration requests and plays each as a rumble while a haptic device is held. OpenHaptics
 * starts SDL's haptic subsystem and keeps the first device that can rumble; CloseHaptics undoes
 * both, after which OpenHaptics may be called again.
 */
#include "engine/device/Vibration.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

Vibration& Vibration::Device() {
  static Vibration device;
  return device;
}

Vibration::~Vibration() { CloseHaptics(); }

void Vibration::Vibrate() {
  ++m_requests;
  if (m_haptic) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(m_haptic), RUMBLE_STRENGTH, RUMBLE_MILLISECONDS);
}

bool Vibration::OpenHaptics() {
  if (m_haptic) return true;
  // The subsystem stays started when no device is found, so a later call searches again without a
  // second start for CloseHaptics to balance.
  if (!m_subsystemStarted) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      Log::Info(std::string("VIBRATION: no haptics, requests are only counted: ") + SDL_GetError());
      return false;
    }
    m_subsystemStarted = true;
  }
  for (int index = 0; index < SDL_NumHaptics(); ++index) {
    SDL_Haptic* haptic = SDL_HapticOpen(index);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      m_haptic = haptic;
      return true;
    }
    SDL_HapticClose(haptic);
  }
  Log::Info("VIBRATION: no haptic device with rumble, requests are only counted");
  return false;
}

void Vibration::CloseHaptics() {
  // The device must close before its subsystem quits.
  if (m_haptic) SDL_HapticClose(static_cast<SDL_Haptic*>(m_haptic));
  m_haptic = nullptr;
  if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  m_subsystemStarted = false;
}

}  // namespace engine
