#pragma once
// Button: something to tap. A click is a press and a release by the same pointer inside the same
// button while it is interactable, active and enabled, with no scroll drag in between; the UISystem
// delivers it while it reads the input, before any OnFrame. A click runs the authored bindings
// first (AddPersistentListener, in the order added), then the OnClick subscribers (components that
// subscribe when enabled, such as a click sound), as they stood when the click began. While not interactable the target graphic (by
// default the Graphic on its own object) is tinted with DISABLED_TINT, so the screen dump shows it.
// Raises OnClick (per instance); hears nothing.
#include <functional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;

class Button : public PointerHandler {
public:
  // Half brightness, opacity kept: a white button shows as #808080FF while disabled.
  static constexpr Color DISABLED_TINT{0.5f, 0.5f, 0.5f, 1.0f};

  Event<> OnClick;  // this button's clicks, after the persistent listeners

  bool IsInteractable() const { return m_interactable; }
  void SetInteractable(bool interactable);

  // An authored binding, added once when the scene is built (it may allocate; clicks do not).
  void AddPersistentListener(std::function<void()> listener);
  std::size_t PersistentListenerCount() const { return m_persistentListeners.size(); }

  // Clicks the button as a tap would: runs the bindings, then OnClick, when the button is
  // interactable and active and enabled. Returns whether it did.
  bool Click();

  Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);  // nullptr: no tint anywhere

  Role PointerRole() const override { return Role::CLICK; }
  void PointerClick() override { Click(); }

protected:
  void OnCreated() override;

private:
  void ApplyTint();

  bool m_interactable = true;
  bool m_targetChosen = false;  // SetTargetGraphic was called: do not pick the own one
  Ref<Graphic> m_targetGraphic;
  std::vector<std::function<void()>> m_persistentListeners;
};

}  // namespace engine
