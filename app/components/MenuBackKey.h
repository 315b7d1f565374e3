#pragma once
// Escape, and a phone's back key (which the SDL input maps to Escape), goes back from a menu panel
// to the title screen: on the frame the key goes down, the first shown panel of its list is closed
// by a click on that panel's own back button, so the click's sound and events are the button's. It
// sits on the title screen's canvas, so it acts on the title screen only (in a run, the window
// pauses on Escape). Raises and hears no events.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace app {

class MenuBackKey : public engine::Component {
public:
  struct Menu {
    engine::Ref<engine::SceneObject> panel;  // shown while the menu is open
    engine::Ref<engine::Button> back;        // its own back button
  };

  void AddMenu(engine::SceneObject& panel, engine::Button& back) { m_menus.push_back({panel, back}); }

protected:
  void OnFrame() override;

private:
  std::vector<Menu> m_menus;  // top-most first
};

}  // namespace app
