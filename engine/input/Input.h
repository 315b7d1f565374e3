#pragma once
// Input: the scene's input system. At the start of every frame it asks its source for that frame's
// state; components then query it during the frame (touches, mouse button edges and position,
// keys that went down). Whether a pointer is over the user interface is answered by a provider the
// UI layer installs; without one, never.
#include <functional>
#include <memory>

#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

class Input : public SceneSystem {
public:
  static constexpr int MOUSE_POINTER_ID = -1;  // the pointer id of the mouse for the UI test

  explicit Input(std::unique_ptr<InputSource> source);

  static Input* Of(Scene& scene);  // the scene's input system, or nullptr

  int TouchCount() const { return m_frame.touchCount; }
  Touch GetTouch(int index) const;  // 0 <= index < TouchCount(); otherwise a default touch
  bool GetMouseButtonDown(int button) const;  // went down this frame
  bool GetMouseButton(int button) const;      // is down
  bool GetMouseButtonUp(int button) const;    // went up this frame
  Vector2 MousePosition() const { return m_frame.mousePosition; }  // screen pixels
  bool GetKeyDown(KeyCode key) const;         // went down this frame

  // Whether the pointer (a finger id, or MOUSE_POINTER_ID) is over a user-interface element.
  bool IsPointerOverUI(int pointerId = MOUSE_POINTER_ID) const;
  void SetPointerOverUIProvider(std::function<bool(int)> provider) { m_pointerOverUI = std::move(provider); }

  InputSource& Source() const { return *m_source; }
  const InputFrame& Frame() const { return m_frame; }

  void ReadInput(Scene& scene) override;

private:
  std::unique_ptr<InputSource> m_source;
  InputFrame m_frame;
  std::function<bool(int)> m_pointerOverUI;
};

}  // namespace engine
