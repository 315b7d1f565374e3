/*
 * Holds one frame's input state and answers every query from it, so queries between two ReadInput
 * calls agree.
 */
#include "engine/input/Input.h"

#include <cassert>

#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Tested before indexing, so an unknown button reads as not pressed.
bool ValidButton(int button) { return button >= 0 && button < InputFrame::MOUSE_BUTTONS; }
}  // namespace

Input::Input(std::unique_ptr<InputSource> source) : m_source(std::move(source)) {
  assert(m_source && "Input needs a source: a device backend or a ScriptedInputSource");
}

Input* Input::Of(Scene& scene) { return scene.GetSystem<Input>(); }

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= m_frame.touchCount) return {};
  return m_frame.touches[index];
}

bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && m_frame.mouseButtons[button].down; }

bool Input::GetMouseButton(int button) const { return ValidButton(button) && m_frame.mouseButtons[button].held; }

bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && m_frame.mouseButtons[button].up; }

bool Input::GetKeyDown(KeyCode key) const {
  // A negative code turns into a huge index, so one comparison guards both ends.
  const auto index = static_cast<std::size_t>(key);
  return index < KEY_CODE_COUNT && m_frame.keysDown.test(index);
}

bool Input::IsPointerOverUI(int pointerId) const { return m_pointerOverUI && m_pointerOverUI(pointerId); }

void Input::ReadInput(Scene& scene) {
  // Clearing comes first because the source adds to the frame; the number set here also tells a
  // scripted source which actions are due.
  m_frame.BeginFrame(scene.GetTime().FrameCount());
  if (m_source) m_source->Poll(m_frame);
}

}  // namespace engine
