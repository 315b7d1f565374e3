/*
 * Plays queued actions into input frames. The public calls only queue; Poll then drops fingers
 * that left on the previous frame, applies the actions that are due, and copies the resulting
 * finger, mouse and key state into the frame. An action that Apply refuses goes back to the front
 * of the queue for the next frame. Fingers and the held button persist between polls, while button
 * edges and keys last for one.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t RESERVED_ACTIONS = 64;  // a bot queues a few at a time: no growth in a run
}  // namespace

ScriptedInputSource::ScriptedInputSource() {
  m_actions.reserve(RESERVED_ACTIONS);
  m_deferred.reserve(RESERVED_ACTIONS);
  m_fingers.reserve(InputFrame::MAX_TOUCHES);
}

void ScriptedInputSource::Queue(Action action) {
  // After frame 7 this gives 8; before the first poll it gives 1.
  if (action.frame == NEXT_FRAME) action.frame = m_lastFrame + 1;
  // The upper bound places an action behind those of the same frame: with 3, 5, 5, 8 queued, a new
  // 5 goes just before the 8.
  const auto at = std::upper_bound(m_actions.begin(), m_actions.end(), action.frame,
                                   [](std::uint64_t frame, const Action& queued) { return frame < queued.frame; });
  m_actions.insert(at, action);
}

void ScriptedInputSource::Tap(Vector2 position, std::uint64_t frame) {
  Queue({frame, ActionKind::TAP, 0, position, KeyCode::NONE});
}

void ScriptedInputSource::TouchBegin(int fingerId, Vector2 position, std::uint64_t frame) {
  Queue({frame, ActionKind::TOUCH_BEGIN, fingerId, position, KeyCode::NONE});
}

void ScriptedInputSource::TouchMove(int fingerId, Vector2 position, std::uint64_t frame) {
  Queue({frame, ActionKind::TOUCH_MOVE, fingerId, position, KeyCode::NONE});
}

void ScriptedInputSource::TouchEnd(int fingerId, Vector2 position, std::uint64_t frame) {
  Queue({frame, ActionKind::TOUCH_END, fingerId, position, KeyCode::NONE});
}

void ScriptedInputSource::TouchCancel(int fingerId, std::uint64_t frame) {
  Queue({frame, ActionKind::TOUCH_CANCEL, fingerId, {}, KeyCode::NONE});
}

void ScriptedInputSource::MouseDown(Vector2 position, std::uint64_t frame) {
  Queue({frame, ActionKind::MOUSE_DOWN, 0, position, KeyCode::NONE});
}

void ScriptedInputSource::MouseMove(Vector2 position, std::uint64_t frame) {
  Queue({frame, ActionKind::MOUSE_MOVE, 0, position, KeyCode::NONE});
}

void ScriptedInputSource::MouseUp(Vector2 position, std::uint64_t frame) {
  Queue({frame, ActionKind::MOUSE_UP, 0, position, KeyCode::NONE});
}

void ScriptedInputSource::KeyDown(KeyCode key, std::uint64_t frame) {
  Queue({frame, ActionKind::KEY_DOWN, 0, {}, key});
}

ScriptedInputSource::Finger* ScriptedInputSource::FindFinger(int fingerId) {
  for (Finger& finger : m_fingers) {
    if (finger.id == fingerId) return &finger;
  }
  return nullptr;
}

int ScriptedInputSource::LowestFreeFingerId() const {
  // Ends because few fingers are down: with 0 and 2 in use it returns 1. A finger that lifted this
  // frame still holds its id until the next poll.
  for (int id = 0;; ++id) {
    const bool used = std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; });
    if (!used) return id;
  }
}

bool ScriptedInputSource::Apply(const Action& action, std::uint64_t frame) {
  switch (action.kind) {
    case ActionKind::TAP: {
      // Refused before anything changes, so the whole tap can be retried on the next frame.
      if (m_fingers.size() >= static_cast<std::size_t>(InputFrame::MAX_TOUCHES)) return false;
      const int fingerId = LowestFreeFingerId();
      m_fingers.push_back({fingerId, action.position, TouchPhase::BEGAN, true});
      Queue({frame + 1, ActionKind::TOUCH_END, fingerId, action.position, KeyCode::NONE});
      m_mousePosition = action.position;
      m_mouseDown = true;
      m_mouseHeld = true;
      Queue({frame + 1, ActionKind::MOUSE_UP, 0, action.position, KeyCode::NONE});
      return true;
    }
    case ActionKind::TOUCH_BEGIN: {
      if (Finger* finger = FindFinger(action.fingerId)) {
        // Leaving on this frame: the new touch comes on the next one. Still down: nothing to begin.
        return !finger->changedThisFrame;
      }
      if (m_fingers.size() >= static_cast<std::size_t>(InputFrame::MAX_TOUCHES)) return false;
      m_fingers.push_back({action.fingerId, action.position, TouchPhase::BEGAN, true});
      return true;
    }
    case ActionKind::TOUCH_MOVE: {
      Finger* finger = FindFinger(action.fingerId);
      if (!finger) return true;  // not down: nothing to move
      // Several moves in one frame merge and the last position wins, but a move may not hide a
      // beginning. Begin, move and end all queued for frame 5 therefore come out on frames 5, 6
      // and 7.
      if (finger->changedThisFrame && finger->phase != TouchPhase::MOVED) return false;
      finger->position = action.position;
      finger->phase = TouchPhase::MOVED;
      finger->changedThisFrame = true;
      return true;
    }
    case ActionKind::TOUCH_END:
    case ActionKind::TOUCH_CANCEL: {
      Finger* finger = FindFinger(action.fingerId);
      if (!finger) return true;
      if (finger->changedThisFrame) return false;
      // A cancel carries no position, so the finger keeps its last one.
      if (action.kind == ActionKind::TOUCH_END) finger->position = action.position;
      finger->phase = action.kind == ActionKind::TOUCH_END ? TouchPhase::ENDED : TouchPhase::CANCELED;
      finger->changedThisFrame = true;
      return true;
    }
    // Mouse actions never wait: a press and release on one frame report both edges, with the
    // button not held.
    case ActionKind::MOUSE_DOWN:
      m_mousePosition = action.position;
      m_mouseDown = true;
      m_mouseHeld = true;
      return true;
    case ActionKind::MOUSE_MOVE:
      m_mousePosition = action.position;
      return true;
    case ActionKind::MOUSE_UP:
      m_mousePosition = action.position;
      m_mouseUp = true;
      m_mouseHeld = false;
      return true;
    case ActionKind::KEY_DOWN: {
      const auto index = static_cast<std::size_t>(action.key);
      if (index < KEY_CODE_COUNT) m_keysDown.set(index);
      return true;
    }
  }
  return true;
}

void ScriptedInputSource::Poll(InputFrame& frame) {
  // A frame without a number counts on from the last one polled.
  const std::uint64_t current = frame.frameNumber != 0 ? frame.frameNumber : m_lastFrame + 1;
  m_lastFrame = current;

  // A finished finger is reported once, then removed before this frame's actions so that its id
  // can begin again.
  std::erase_if(m_fingers, [](const Finger& finger) {
    return finger.phase == TouchPhase::ENDED || finger.phase == TouchPhase::CANCELED;
  });
  for (Finger& finger : m_fingers) {
    finger.phase = TouchPhase::STATIONARY;
    finger.changedThisFrame = false;
  }
  m_mouseDown = false;
  m_mouseUp = false;
  m_keysDown.reset();

  // Actions queued while playing (a tap's end) are for later frames, so they land after this range.
  std::size_t played = 0;
  m_deferred.clear();
  // Actions for frames that were skipped are played now, not lost.
  while (played < m_actions.size() && m_actions[played].frame <= current) {
    // Copied, because a tap queues its own end while it is applied and may reallocate the vector.
    const Action action = m_actions[played++];
    if (!Apply(action, current)) m_deferred.push_back(action);
  }
  m_actions.erase(m_actions.begin(), m_actions.begin() + static_cast<std::ptrdiff_t>(played));
  // What remains in the queue is for the next frame or later, so putting the deferred actions
  // first keeps it sorted and lets them play before actions queued for that frame.
  for (Action& action : m_deferred) action.frame = current + 1;
  m_actions.insert(m_actions.begin(), m_deferred.begin(), m_deferred.end());

  for (const Finger& finger : m_fingers) frame.AddTouch({finger.id, finger.position, finger.phase});
  frame.mousePosition = m_mousePosition;
  MouseButtonState& left = frame.mouseButtons[0];
  // Edges already set in the frame are kept, while the held state and position are overwritten.
  left.down = left.down || m_mouseDown;
  left.up = left.up || m_mouseUp;
  left.held = m_mouseHeld;
  frame.keysDown |= m_keysDown;
}

}  // namespace engine
