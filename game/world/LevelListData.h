#pragma once
// An authored list of levels: each level is a template whose children are that level's enemies.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace game {

class LevelListData : public engine::Object {
public:
  using engine::Object::Object;

  std::vector<engine::Ref<const engine::Template>> m_levelList;  // played in this order
};

}  // namespace game
