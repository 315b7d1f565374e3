#pragma once
// SdlInputSource: the input of a window, from SDL events that the front end hands in as it pumps
// them (HandleEvent), turned into each frame's InputFrame when Input polls: mouse buttons and
// position (in drawable pixels), fingers as touches with stable small ids and one phase change per
// frame, and key presses. It is also a ScriptedInputSource, so that the bot or a replay can play
// in the window: with device taps off, only keys come from the device and the script taps.
#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>

#include "engine/input/ScriptedInputSource.h"

namespace engine {

class SdlInputSource : public ScriptedInputSource {
public:
  explicit SdlInputSource(bool deviceTaps = true) : m_deviceTaps(deviceTaps) {}

  // Window pixels to drawable pixels (they differ on high-density screens), and the drawable size
  // that finger positions (0..1) are scaled to.
  void SetScale(float pixelsPerWindowUnit) { m_pixelsPerUnit = pixelsPerWindowUnit; }
  void SetDrawableSize(int width, int height) {
    m_drawableWidth = width;
    m_drawableHeight = height;
  }
  // Takes one event; returns true when it was input (mouse, finger, key) and so is used here.
  bool HandleEvent(const SDL_Event& event);
  static KeyCode FromSdl(SDL_Keycode key);  // KeyCode::NONE for keys the engine does not report

  void Poll(InputFrame& frame) override;

private:
  struct Finger {
    SDL_FingerID sdlId = 0;
    int id = 0;
    bool inUse = false;
    Vector2 position;
    TouchPhase phase = TouchPhase::STATIONARY;
    bool changed = false;     // its phase changed since the last poll
    bool endPending = false;  // lifted in the frame it touched down: ends on the next poll
  };
  Finger* FindFinger(SDL_FingerID sdlId);

  bool m_deviceTaps = true;
  float m_pixelsPerUnit = 1.0f;
  int m_drawableWidth = 1;
  int m_drawableHeight = 1;
  std::array<Finger, InputFrame::MAX_TOUCHES> m_fingers{};
  Vector2 m_mousePosition;
  std::array<MouseButtonState, InputFrame::MOUSE_BUTTONS> m_buttons{};
  std::bitset<KEY_CODE_COUNT> m_keys;
};

}  // namespace engine
