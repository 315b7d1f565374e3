/*
 * Turns one Escape press into one click, on the back button of the first listed menu that is
 * showing; entries with an empty reference are passed over.
 */
#include "app/components/MenuBackKey.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace app {

void MenuBackKey::OnFrame() {
  const engine::Input* input = engine::Input::Of(GetScene());
  if (!input || !input->GetKeyDown(engine::KeyCode::ESCAPE)) return;
  for (const Menu& menu : m_menus) {
    if (!menu.panel || !menu.back || !menu.panel->ActiveInHierarchy()) continue;
    menu.back->Click();
    return;  // one key, one step back
  }
}

}  // namespace app
