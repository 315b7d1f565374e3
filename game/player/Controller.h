#pragma once
// Base of the input controllers: every frame while enabled it reads the device (UpdateInputs) and
// announces gestures on the static events, synchronously. Positions are screen pixels (x, y, 0).
// Input over a user-interface element is ignored by the concrete controllers.
// Raises OnTap, OnSwipe, OnHold, OnRelease; hears nothing.
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/player/IController.h"

namespace game {

class Controller : public engine::Component, public IController {
public:
  static inline engine::Event<engine::Vector3> OnTap;      // where the tap started
  static inline engine::Event<engine::Vector3> OnSwipe;    // from start to end
  static inline engine::Event<engine::Vector3> OnHold;     // movement since the previous frame
  static inline engine::Event<engine::Vector3> OnRelease;  // where the pointer was released

  virtual void UpdateInputs() = 0;  // reads the device; called every frame while enabled
  void Swipe(const engine::Vector3& cursorPosition) override { OnSwipe.Raise(cursorPosition); }
  void Tap(const engine::Vector3& cursorPosition) override { OnTap.Raise(cursorPosition); }
  void Hold(const engine::Vector3& cursorPosition) override { OnHold.Raise(cursorPosition); }
  void Release(const engine::Vector3& cursorPosition) override { OnRelease.Raise(cursorPosition); }

  // False without an input system in the scene.
  bool IsInputOverUI(int cursorID) const;

protected:
  void OnFrame() override { UpdateInputs(); }
};

}  // namespace game
