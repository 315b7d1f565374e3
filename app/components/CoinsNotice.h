#pragma once
// CoinsNotice: a tap on a price the balance does not cover says so: a note reading TEXT shows over
// the menus for SECONDS of real time (again from the start on every such tap). Hears
// CurrencyManager.OnNotEnoughMoneyToBuy; Build makes the note under the given canvas, hidden.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace app {

class CoinsNotice : public engine::Component {
public:
  static constexpr const char* TEXT = "Not enough coins";
  static constexpr double SECONDS = 1.5;

  static CoinsNotice& Build(engine::SceneObject& canvas);

  engine::Ref<engine::SceneObject> m_note;

protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

private:
  void NotEnough();

  double m_shownAt = -1.0;  // real time the note was shown; negative: hidden
};

}  // namespace app
