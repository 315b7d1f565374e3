#pragma once
// ScriptedInputSource: input played from a script, for tests, replays and the autoplay bot. Actions
// are queued for a scene frame number (the first frame is 1) or for the next frame polled, and come
// out in the order they were queued. A finger can change phase once per frame: an action that would
// change it twice in one frame (ending a touch on the frame it began) moves to the following frame.
// Same script, same frames: the same input.
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class ScriptedInputSource : public InputSource {
public:
  static constexpr std::uint64_t NEXT_FRAME = 0;  // the frame after the last one polled

  ScriptedInputSource();

  // A quick tap: a touch (the lowest free finger id) that begins on the frame and ends on the next,
  // at the same place, and mouse button 0 going down and up with it.
  void Tap(Vector2 position, std::uint64_t frame = NEXT_FRAME);
  void TouchBegin(int fingerId, Vector2 position, std::uint64_t frame = NEXT_FRAME);
  void TouchMove(int fingerId, Vector2 position, std::uint64_t frame = NEXT_FRAME);
  void TouchEnd(int fingerId, Vector2 position, std::uint64_t frame = NEXT_FRAME);
  void TouchCancel(int fingerId, std::uint64_t frame = NEXT_FRAME);
  void MouseDown(Vector2 position, std::uint64_t frame = NEXT_FRAME);  // button 0
  void MouseMove(Vector2 position, std::uint64_t frame = NEXT_FRAME);
  void MouseUp(Vector2 position, std::uint64_t frame = NEXT_FRAME);    // button 0
  void KeyDown(KeyCode key, std::uint64_t frame = NEXT_FRAME);

  std::size_t PendingCount() const { return m_actions.size(); }  // actions not played yet
  std::uint64_t LastPolledFrame() const { return m_lastFrame; }

  void Poll(InputFrame& frame) override;

private:
  enum class ActionKind { TAP, TOUCH_BEGIN, TOUCH_MOVE, TOUCH_END, TOUCH_CANCEL, MOUSE_DOWN, MOUSE_MOVE, MOUSE_UP, KEY_DOWN };
  struct Action {
    std::uint64_t frame = 0;
    ActionKind kind = ActionKind::TAP;
    int fingerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::NONE;
  };
  struct Finger {
    int id = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::BEGAN;
    bool changedThisFrame = false;
  };

  void Queue(Action action);
  Finger* FindFinger(int fingerId);
  int LowestFreeFingerId() const;
  // Plays one action on the current frame; false when it must wait for the next frame.
  bool Apply(const Action& action, std::uint64_t frame);

  std::vector<Action> m_actions;   // sorted by frame; equal frames in queueing order
  std::vector<Action> m_deferred;  // scratch: actions moved to the next frame while polling
  std::vector<Finger> m_fingers;   // fingers down, in the order they began
  Vector2 m_mousePosition;
  bool m_mouseHeld = false;
  bool m_mouseDown = false;
  bool m_mouseUp = false;
  std::bitset<KEY_CODE_COUNT> m_keysDown;  // this frame's keys
  std::uint64_t m_lastFrame = 0;
};

}  // namespace engine
