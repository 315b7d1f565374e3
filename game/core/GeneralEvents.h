#pragma once
// The hub of menu actions that several unrelated components must hear: the customization shop
// opening and closing, the contact and licence links, the sound and vibration switches and the
// replay button. Seven argument-less channels, each with the operation that raises it.
#include "engine/events/Event.h"

namespace game {

class GeneralEvents {
public:
  using GeneralEvent = engine::Event<>;

  static inline GeneralEvent OnCustomizationOpened;     // heard by the main buttons and the camera
  static inline GeneralEvent OnCustomizationClosed;     // heard by the main buttons and the camera
  static inline GeneralEvent OnContactUsClicked;        // heard by the support links
  static inline GeneralEvent OnEulaClicked;             // heard by the support links
  static inline GeneralEvent OnSoundOptionSwitched;     // heard by the audio manager
  static inline GeneralEvent OnVibrationOptionSwitched;  // heard by the vibration manager
  static inline GeneralEvent OnReplayClicked;           // heard by the game manager

  static void BroadcastCustomizationOpening() { OnCustomizationOpened.Raise(); }
  static void BroadcastCustomizationClosing() { OnCustomizationClosed.Raise(); }
  static void ContactUs() { OnContactUsClicked.Raise(); }
  static void CheckEULA() { OnEulaClicked.Raise(); }
  static void ToggleAudio() { OnSoundOptionSwitched.Raise(); }
  static void ToggleVibration() { OnVibrationOptionSwitched.Raise(); }
  static void Replay() { OnReplayClicked.Raise(); }
};

}  // namespace game
