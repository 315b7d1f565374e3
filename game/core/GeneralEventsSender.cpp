/*
 * Passes each call straight on to a static event channel, keeping no state, so several senders can
 * coexist in a scene.
 */
#include "game/core/GeneralEventsSender.h"

#include "game/core/GeneralEvents.h"

namespace game {

// The channels carry no argument, so the flag picks the channel.
void GeneralEventsSender::SetCustomizationActive(bool isActive) {
  if (isActive) {
    GeneralEvents::BroadcastCustomizationOpening();
  } else {
    GeneralEvents::BroadcastCustomizationClosing();
  }
}

void GeneralEventsSender::ToggleAudio() { GeneralEvents::ToggleAudio(); }
void GeneralEventsSender::ToggleVibration() { GeneralEvents::ToggleVibration(); }
void GeneralEventsSender::ContactUs() { GeneralEvents::ContactUs(); }
void GeneralEventsSender::CheckEULA() { GeneralEvents::CheckEULA(); }
void GeneralEventsSender::Replay() { GeneralEvents::Replay(); }

}  // namespace game
