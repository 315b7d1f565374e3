/*
 * Plays rumble on the first haptic device that opens and supports it, held until destruction. Each
 * successful start of the haptic subsystem is matched by one quit, either after a fruitless search
 * or in the destructor.
 */
#include "engine/sdl/SdlHaptics.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info(std::string("VIBRATION: no haptics, requests are only counted: ") + SDL_GetError());
    return nullptr;
  }
  for (int index = 0; index < SDL_NumHaptics(); ++index) {
    SDL_Haptic* haptic = SDL_HapticOpen(index);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      // The new object takes over the device and the running subsystem, so neither is closed here.
      return std::unique_ptr<SdlHaptics>(new SdlHaptics(haptic));
    }
    SDL_HapticClose(haptic);
  }
  Log::Info("VIBRATION: no haptic device with rumble, requests are only counted");
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

SdlHaptics::~SdlHaptics() {
  SDL_HapticClose(m_haptic);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Rumble(float strength, std::uint32_t milliseconds) { SDL_HapticRumblePlay(m_haptic, strength, milliseconds); }

}  // namespace engine
