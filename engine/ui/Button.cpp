#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
  if (interactable == m_interactable) return;
  m_interactable = interactable;
  ApplyTint();
}

void Button::AddPersistentListener(std::function<void()> listener) {
  if (listener) m_persistentListeners.push_back(std::move(listener));
}

bool Button::Click() {
  if (!m_interactable || !IsActiveAndEnabled()) return false;
  // One click, one list of listeners: those subscribed when the click began hear it, even when a
  // binding hides their object first (the back button's click sound on the panel it closes).
  // By index: a binding may add another (it runs on the next click, not this one).
  const std::size_t count = m_persistentListeners.size();
  OnClick.RaiseAfter([this, count] {
    for (std::size_t i = 0; i < count; ++i) m_persistentListeners[i]();
  });
  return true;
}

void Button::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* previous = m_targetGraphic.Get(); previous && previous != graphic) previous->SetTint(Color::White());
  m_targetGraphic = graphic;
  m_targetChosen = true;
  ApplyTint();
}

void Button::OnCreated() {
  if (!m_targetChosen) m_targetGraphic = GetObject().GetComponent<Graphic>();
  ApplyTint();
}

void Button::ApplyTint() {
  if (Graphic* target = m_targetGraphic.Get()) target->SetTint(m_interactable ? Color::White() : DISABLED_TINT);
}

}  // namespace engine
