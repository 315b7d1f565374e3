#pragma once
// The click sound of a menu button: while enabled, each click of the button on the own object raises
// OnButtonClicSFX (CLIC, the default) or OnButtonCancelSFX (CANCEL), or nothing (NONE). The sound map
// hears the two events. Without a button on the object it logs an error when created and does nothing.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class UIButtonFeedback : public engine::Component {
public:
  enum class FeedbackType : std::int32_t { NONE = 0, CLIC = 1, CANCEL = 2 };

  static inline engine::Event<> OnButtonClicSFX;
  static inline engine::Event<> OnButtonCancelSFX;

  void PlayButtonFeedback();

  FeedbackType m_feedbackType = FeedbackType::CLIC;  // authored
  engine::Ref<engine::Button> m_button;              // taken from the own object when created

protected:
  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace game
