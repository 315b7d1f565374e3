#pragma once
// One entry of the catalogue: a shop item, an upgrade track or a basic upgrade. Entries are known by
// m_uniqueId alone; the save file stores ids, never positions or names. Read-only once loaded.
// Pictures, models and sounds are named by their authored keys in data/; the scene resolves them.
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace game {

class BuyableObjectData : public engine::Object {
public:
  bool IsFree() const { return m_price == 0; }  // a free item is unlocked and equipped by a new save

  std::int32_t m_uniqueId = 0;
  std::string m_name;            // display name
  std::int32_t m_price = 0;      // hard currency; tracks use the prices of their steps instead
  std::string m_description;     // authored text only
  std::string m_spriteKey;       // icon shown on the shop button or the upgrade part
  engine::Color m_mainColor = engine::Color::White();
  engine::Color m_gradientColor = engine::Color::Black();
};

}  // namespace game
