#pragma once
// PriceDimmer: on a menu panel, every price the player cannot pay yet looks dim (its label and, for
// an upgrade, its buy button), and comes back to its colour once the balance covers it. It reads
// the figure each price label shows against the saved balance, every frame while the panel is
// shown; the prices are collected each time the panel opens (the shop makes its buttons then).
// Hears and raises no event.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Graphic;
class Label;
}  // namespace engine

namespace app {

class PriceDimmer : public engine::Component {
public:
  static constexpr float DIM = 0.45f;  // share of its colour a price keeps while out of reach

protected:
  void OnEnabled() override;
  void OnFrame() override;

private:
  struct Price {
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Graphic> button;  // dimmed with it; may be empty
    engine::Color labelColor;
    engine::Color buttonColor;
    bool dimmed = false;
  };
  void Add(engine::Label* label, engine::Graphic* button);
  void Apply(Price& price, bool dim) const;

  std::vector<Price> m_prices;
};

}  // namespace app
