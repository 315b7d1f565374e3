#pragma once
// The templates of the enemy kinds and of the broken-apart copies, one per kind plus the player's.
// An enemy: tagged "Enemy" on the ENEMY layer, a box collider standing on its foot point, the Enemy
// component with its broken-apart copy, its ScoreValue and a LinearMovement at the kind's speed; its
// model is the limbs it breaks into (meshes of models.json), jointed at their tops and walking on a
// PartRig, over a blob shadow.
// A broken-apart copy: an EnemyDismemberment over one limb per authored limb, each tagged
// "EnemyMemberPart" on the LIMB layer with a box collider, a rigid body (gravity off until it breaks
// apart) and an EnemyMemberPart; the limbs start inactive, as reassembly leaves them.
// A level (AddLevels): a group of such enemies placed at their offsets, each moving by a
// LevelBasedMovement instead, with a LevelEnemy that destroys it once it is killed or past the player.
// The templates belong to the scene's SceneAssets; this class only builds and names them.
#include <cstddef>
#include <string>
#include <vector>

#include "app/content/Content.h"
#include "app/components/SceneAssets.h"
#include "engine/scene/Template.h"

namespace app {

class EnemyTemplates {
public:
  EnemyTemplates(SceneAssets& assets, const Content& content);

  std::size_t KindCount() const { return m_enemies.size(); }
  const engine::Template& Enemy(std::size_t kind) const { return *m_enemies.at(kind); }  // in content order
  const engine::Template& BrokenApart(std::size_t kind) const { return *m_brokenApart.at(kind); }
  const engine::Template& PlayerBrokenApart() const { return *m_playerBrokenApart; }

  void AddLevels(SceneAssets& assets, const Content::Levels& levels);  // one template per level, in order
  const std::vector<const engine::Template*>& Levels() const { return m_levels; }

private:
  // What a template keeps of its kind: the content is not read again once the scene is built.
  struct Body {
    engine::Vector3 size;
    float score = 0.0f;
    const engine::Template* brokenApart = nullptr;
    engine::Material* look = nullptr;
    engine::Material* shadow = nullptr;
    std::vector<Content::Limb> limbs;  // drawn as the limbs it breaks into
    Content::Models::EnemyLook drawn;
  };

  // An enemy of the kind; addMovement(root) adds how it moves, in the place the movement has always had.
  template <class AddMovement>
  static void BuildEnemy(engine::SceneObject& root, const Body& enemy, const AddMovement& addMovement);
  // `meshes`: the mesh of each limb (cubes for those beyond the list).
  static const engine::Template& MakeBrokenApart(SceneAssets& assets, std::string name, std::vector<Content::Limb> limbs,
                                                 std::vector<engine::PrimitiveMesh> meshes,
                                                 const Content::BrokenApart& settings, engine::Material* look);

  std::vector<Body> m_bodies;  // per kind
  std::vector<const engine::Template*> m_enemies;
  std::vector<const engine::Template*> m_levels;
  std::vector<const engine::Template*> m_brokenApart;
  const engine::Template* m_playerBrokenApart = nullptr;
};

}  // namespace app
