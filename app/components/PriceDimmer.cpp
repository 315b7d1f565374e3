/*
 * Records price labels with their full colours, then dims or restores them by comparing their text
 * with the saved balance. OnEnabled gathers three kinds of widget through Add, OnFrame parses the
 * figures and decides, and Apply sets the colours together with the dimmed flag. Both shades are
 * worked out from the recorded colours, so dimming again and again does not darken further.
 */
#include "app/components/PriceDimmer.h"

#include <charconv>
#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/shop/BasicUpgradeHandler.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/CellUpgradeHandler.h"

namespace app {

namespace {
// Alpha is kept, so a dim price gets darker without turning see-through.
engine::Color Scaled(const engine::Color& color, float share) {
  return {color.r * share, color.g * share, color.b * share, color.a};
}
}  // namespace

void PriceDimmer::Add(engine::Label* label, engine::Graphic* button) {
  if (!label) return;
  // A known label is left as recorded: it may be dim when the panel opens again, and reading its
  // colour then would make the dim shade its full one.
  for (const Price& known : m_prices) {
    if (known.label.Get() == label) return;
  }
  Price price;
  price.label = label;
  price.labelColor = label->GetColor();
  if (button) {
    price.button = button;
    price.buttonColor = button->GetColor();
  }
  m_prices.push_back(price);
}

void PriceDimmer::OnEnabled() {
  std::vector<game::BuyableObjectButton*> items;
  GetObject().GetComponentsInChildren(items);
  for (game::BuyableObjectButton* item : items) Add(item->m_priceTextRef.Get(), nullptr);
  std::vector<game::CellUpgradeHandler*> tracks;
  GetObject().GetComponentsInChildren(tracks);
  for (game::CellUpgradeHandler* track : tracks) {
    engine::Graphic* button = nullptr;
    if (auto* buy = track->m_upgradableObjectButtonReference.Get()) button = buy->GetObject().GetComponent<engine::Image>();
    Add(track->m_priceText.Get(), button);
  }
  std::vector<game::BasicUpgradeHandler*> basics;
  GetObject().GetComponentsInChildren(basics);
  for (game::BasicUpgradeHandler* basic : basics) {
    engine::Graphic* button = nullptr;
    if (auto* buy = basic->m_upgradableObjectButtonReference.Get()) button = buy->GetObject().GetComponent<engine::Image>();
    Add(basic->m_priceTextReference.Get(), button);
  }
}

void PriceDimmer::OnFrame() {
  if (!game::GameStateManager::IsReady()) return;
  const std::int32_t balance = game::GameStateManager::GameState().m_hardCurrency;
  for (Price& price : m_prices) {
    const engine::Label* label = price.label.Get();
    if (!label) continue;
    // A figure, or a text such as "Maxed!" that is no price at all.
    const std::string& text = label->Text();
    std::int64_t figure = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), figure);
    // The whole text must be a number: "250" is a price, while "Maxed!" or "250 x" is not and
    // keeps its full colour.
    const bool isPrice = error == std::errc() && end == text.data() + text.size() && !text.empty();
    const bool dim = isPrice && figure > balance;
    // With a balance of 200, a price of 250 is dim and one of 200 is not; colours are set only
    // when the answer changes.
    if (dim != price.dimmed) Apply(price, dim);
  }
}

void PriceDimmer::Apply(Price& price, bool dim) const {
  price.dimmed = dim;
  if (engine::Label* label = price.label.Get()) label->SetColor(dim ? Scaled(price.labelColor, DIM) : price.labelColor);
  if (engine::Graphic* button = price.button.Get()) button->SetColor(dim ? Scaled(price.buttonColor, DIM) : price.buttonColor);
}

}  // namespace app
