#pragma once
// The debug panel: a window that slides into view and back (Show), and two requests bound to its
// buttons when the scene is authored: grant hard currency (OnDebugGainedHC) and switch the player's
// collider (OnDebugActivateCollider; the first request is "off", the invincible state). Each request
// is raised only when somebody listens (DebugCurrencyGranter, DebugColliderSwitch). Hears nothing.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class DebugMode : public engine::Component {
public:
  static inline engine::Event<std::int32_t> OnDebugGainedHC;  // the amount of hard currency to grant
  static inline engine::Event<bool> OnDebugActivateCollider;   // true: collider on

  void Show();  // shown: slides out to the right by its width; hidden: slides in to the left
  void GainHC(std::int32_t amount);
  void SetInvincible();  // flips the requested collider state and requests it

  bool IsShown() const { return m_isShown; }
  bool IsPlayerColliderActivated() const { return m_isPlayerColliderActivated; }

  // Authored. The window rests where it is authored (for example just beyond the right edge).
  engine::Ref<engine::RectTransform> m_windowRectTransform;
  engine::Ref<engine::Button> m_showButton;  // the button bound to Show; no operation uses it

protected:
  void OnFirstFrame() override;

private:
  bool m_isShown = false;
  bool m_isPlayerColliderActivated = true;
  engine::Vector2 m_deltaSlide;  // (window width, 0), canvas units
};

}  // namespace game
