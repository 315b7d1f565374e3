#pragma once
// One tab header of the customization shop: tinted with the selected colour when it is the chosen
// tab, the default colour otherwise. SelectTab raises OnSelectedTab with the tab's object; every
// enabled tab hears it and re-tints itself. When enabled, a tab takes the tint of m_isSelectedOnShow.
//
// Authoring: bind the tab Button's click to SelectTab and to the shop's FetchTabContent(index), and
// give the first tab m_isSelectedOnShow, since the shop shows category 0 each time it opens.
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

class TabButton : public engine::Component {
public:
  using TabEvent = engine::Event<const engine::SceneObject*>;
  static inline TabEvent OnSelectedTab;  // the chosen tab's object

  void SelectTab();                                       // raises OnSelectedTab with its own object
  void UpdateTab(const engine::SceneObject* gameObject);  // own object: selected style; any other: default
  void ApplySelectedStyle();
  void ApplyDefaultStyle();

  // Authored.
  bool m_isSelectedOnShow = false;
  engine::Color m_defaultColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color m_selectedColor = engine::Color::White();
  engine::Ref<engine::Image> m_tabImageRef;  // tinted with one of the two colours

protected:
  void OnEnabled() override;
};

}  // namespace game
