/*
 * Gathers SDL mouse, finger and key events between two polls and hands the result to the next
 * InputFrame. HandleEvent only changes stored state; Poll copies it into the frame and then clears
 * the parts that last one frame. Button edges and key presses add up until then, while a finger
 * has one phase per poll, so a lift that comes too early is held back. A slot in m_fingers carries
 * its touch from landing until its end has been polled.
 */
#include "engine/sdl/SdlInputSource.h"

namespace engine {

SdlInputSource::Finger* SdlInputSource::FindFinger(SDL_FingerID sdlId) {
  for (Finger& finger : m_fingers) {
    if (finger.inUse && finger.sdlId == sdlId) return &finger;
  }
  return nullptr;
}

KeyCode SdlInputSource::FromSdl(SDL_Keycode key) {
  // Each range maps by distance from its first key: SDLK_c, 2 past SDLK_a, becomes A + 2. KeyCode
  // must keep its letters, digits and function keys consecutive and in this order.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_RETURN: return KeyCode::RETURN;
    case SDLK_ESCAPE: return KeyCode::ESCAPE;
    case SDLK_AC_BACK: return KeyCode::ESCAPE;  // a phone's back key
    case SDLK_UP: return KeyCode::UP_ARROW;
    case SDLK_DOWN: return KeyCode::DOWN_ARROW;
    case SDLK_LEFT: return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
    default: return KeyCode::NONE;
  }
}

bool SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger, reported as one
      m_mousePosition = {static_cast<float>(event.motion.x) * m_pixelsPerUnit, static_cast<float>(event.motion.y) * m_pixelsPerUnit};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const int index = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1
                        : event.button.button == SDL_BUTTON_MIDDLE                                     ? 2
                                                                                                       : -1;
      m_mousePosition = {static_cast<float>(event.button.x) * m_pixelsPerUnit, static_cast<float>(event.button.y) * m_pixelsPerUnit};
      if (index < 0) return true;
      MouseButtonState& button = m_buttons[static_cast<std::size_t>(index)];
      // The edges are separate flags, so a press and release between two polls give down and up
      // together, with held already false.
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        button.down = true;
        button.held = true;
      } else {
        button.up = true;
        button.held = false;
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vector2 position{event.tfinger.x * static_cast<float>(m_drawableWidth), event.tfinger.y * static_cast<float>(m_drawableHeight)};
      Finger* finger = FindFinger(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (finger) {
          // Down again without a lift in between (the lift was lost): a new touch of the same finger.
          finger->position = position;
          finger->phase = TouchPhase::BEGAN;
          finger->changed = true;
          finger->endPending = false;
          return true;
        }
        // The lowest free slot becomes the touch's id. A finger whose end has not been polled yet
        // still holds its slot.
        for (std::size_t slot = 0; slot < m_fingers.size() && !finger; ++slot) {
          if (!m_fingers[slot].inUse) {
            finger = &m_fingers[slot];
            *finger = {event.tfinger.fingerId, static_cast<int>(slot), true, position, TouchPhase::BEGAN, true, false};
          }
        }
        return true;  // more fingers than a frame holds: the extra ones are not reported
      }
      if (!finger) return true;
      finger->position = position;
      if (event.type == SDL_FINGERMOTION) {
        // A phase already set for this poll stays: a finger that lands and then moves reports
        // BEGAN, at its newest position.
        if (!finger->changed) {
          finger->phase = TouchPhase::MOVED;
          finger->changed = true;
        }
      } else if (finger->changed && finger->phase == TouchPhase::BEGAN) {
        // Ending now would overwrite BEGAN before a frame saw it, so the lift waits for Poll.
        finger->endPending = true;
      } else {
        finger->phase = TouchPhase::ENDED;
        finger->changed = true;
      }
      return true;
    }
    case SDL_KEYDOWN: {
      // Repeats of a held key would otherwise count as new presses.
      if (event.key.repeat) return true;
      const KeyCode key = FromSdl(event.key.keysym.sym);
      if (key != KeyCode::NONE) m_keys.set(static_cast<std::size_t>(key));
      return true;
    }
    case SDL_KEYUP: return true;
    default: return false;
  }
}

void SdlInputSource::Poll(InputFrame& frame) {
  ScriptedInputSource::Poll(frame);
  frame.keysDown |= m_keys;
  m_keys.reset();
  if (m_deviceTaps) {
    frame.mousePosition = m_mousePosition;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
      MouseButtonState& out = frame.mouseButtons[i];
      out.down = out.down || m_buttons[i].down;
      out.up = out.up || m_buttons[i].up;
      out.held = m_buttons[i].held;
      m_buttons[i].down = false;
      m_buttons[i].up = false;
    }
  }
  // Runs with device taps off too, so that ended fingers still free their slots.
  for (Finger& finger : m_fingers) {
    if (!finger.inUse) continue;
    if (m_deviceTaps) frame.AddTouch({finger.id, finger.position, finger.phase});
    if (finger.phase == TouchPhase::ENDED || finger.phase == TouchPhase::CANCELED) {
      finger.inUse = false;
      continue;
    }
    // A tap within one frame reports BEGAN in this poll and ENDED in the next. Until then changed
    // stays true, so that a motion event cannot turn the end into MOVED.
    finger.phase = finger.endPending ? TouchPhase::ENDED : TouchPhase::STATIONARY;
    finger.changed = finger.endPending;
    finger.endPending = false;
  }
}

}  // namespace engine
