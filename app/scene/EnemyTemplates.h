#pragma once
// The templates of the enemy kinds and of the broken-apart copies, one per kind plus the player's.
// An enemy: tagged "Enemy" on the ENEMY layer, a box collider standing on its foot point, the Enemy
// component with its broken-apart copy, its ScoreValue and a LinearMovement at the kind's speed.
// A broken-apart copy: an EnemyDismemberment over one limb per authored limb, each tagged
// "EnemyMemberPart" on the LIMB layer with a box collider, a rigid body (gravity off until it breaks
// apart) and an EnemyMemberPart; the limbs start inactive, as reassembly leaves them.
// The templates belong to the scene's SceneAssets; this class only builds and names them.
#include <cstddef>
#include <string>
#include <vector>

#include "app/scene/Content.h"
#include "app/scene/SceneAssets.h"
#include "engine/scene/Template.h"

namespace app {

class EnemyTemplates {
public:
  EnemyTemplates(SceneAssets& assets, const Content& content);

  std::size_t KindCount() const { return m_enemies.size(); }
  const engine::Template& Enemy(std::size_t kind) const { return *m_enemies.at(kind); }  // in content order
  const engine::Template& BrokenApart(std::size_t kind) const { return *m_brokenApart.at(kind); }
  const engine::Template& PlayerBrokenApart() const { return *m_playerBrokenApart; }

private:
  static const engine::Template& MakeBrokenApart(SceneAssets& assets, std::string name, std::vector<Content::Limb> limbs,
                                                 const Content::BrokenApart& settings);

  std::vector<const engine::Template*> m_enemies;
  std::vector<const engine::Template*> m_brokenApart;
  const engine::Template* m_playerBrokenApart = nullptr;
};

}  // namespace app
