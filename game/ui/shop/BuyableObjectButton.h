#pragma once
// One button of the customization shop: an item's picture, colours, price (while locked) or check
// box (while owned) with a check mark (while checked). Every tap raises OnClicked with the item's id,
// locked or not: the currency manager buys a locked item, the game state manager equips an owned one.
// A tap on an owned button then sets its check mark and raises OnButtonToggled, which makes every
// other enabled button uncheck itself. Hears OnButtonToggled and CurrencyManager.OnItemBought while
// enabled.
//
// Authoring: bind ExecuteAction to the click of the Button on the same object
// (button.AddPersistentListener); set the references below on the template of the shop's button.
// A missing reference only leaves its part of the look unchanged.
#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class BuyableObjectButton : public engine::Component {
public:
  using BuyableObjectEvent = engine::Event<std::int32_t>;
  using BuyableObjectUpdateEvent = engine::Event<const engine::SceneObject*>;
  static inline BuyableObjectEvent OnClicked;              // the item's id, at every tap
  static inline BuyableObjectUpdateEvent OnButtonToggled;  // the tapped button's object, once it set its mark

  void SetPrice(int price);  // the price label, in decimal
  void SetSprite(const std::string& spriteKey);
  void SetColors(const engine::Color& mainColor, const engine::Color& gradientColor);
  void SetBuyableId(int id) { m_buyableId = id; }
  int BuyableId() const { return m_buyableId; }

  // The tap: raises OnClicked, then, when the item is owned by then (bought during that event
  // included), AutoSwitchToggle.
  void ExecuteAction();
  // Checks the button, or unchecks it when it may untoggle itself and is checked; then raises
  // OnButtonToggled with its own object.
  void AutoSwitchToggle();
  void UnlockWithId(std::int32_t unlockedBuyableId);  // this button's id only; the mark stays as it is
  void Unlock();                                      // owned, check-box look
  void Lock();                                        // locked, price look, mark off
  void SetCheckState(bool state) { Toggle(state); }
  void SwitchToCheckBox();  // price hidden, check box shown
  void SwitchToDefault();   // price shown, check box hidden
  void Toggle(bool isChecked);
  void UncheckToggle(const engine::SceneObject* gameObject);  // another button's object: mark off

  bool IsObjectUnlocked() const { return m_isObjectUnlocked; }
  bool IsChecked() const { return m_isChecked; }

  // Authored.
  bool m_canUntoggleItself = false;  // true: a tap on a checked button unchecks it
  engine::Ref<engine::SceneObject> m_currencyHolder;  // price display, shown while locked
  engine::Ref<engine::Label> m_priceTextRef;
  engine::Ref<engine::SceneObject> m_checkBox;   // shown while owned
  engine::Ref<engine::SceneObject> m_checkIcon;  // inside the box, shown while checked
  engine::Ref<engine::Image> m_spriteImageRef;   // the item's picture
  engine::Ref<engine::Image> m_mainColorImageRef;
  engine::Ref<engine::Image> m_gradientColorImageRef;

protected:
  void OnEnabled() override;

private:
  int m_buyableId = 0;  // set by the shop
  bool m_isObjectUnlocked = false;
  bool m_isChecked = false;
};

}  // namespace game
