/*
 * Registers templates in the scene's assets, whose builders assemble enemies, groups of enemies
 * and broken-apart copies when they are run. The constructor goes through the enemy kinds, makes
 * the broken-apart copy first because the enemy refers to it, and keeps a Body per kind. AddLevels
 * takes copies of those bodies, so that an enemy in a level is built by the same BuildEnemy as a
 * single one and differs in the movement passed in. The builders run later than the code that
 * registers them, so they capture values by copy and share just the materials and templates by
 * pointer.
 */
#include "app/scene/EnemyTemplates.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/scene/Layers.h"
#include "app/content/Looks.h"
#include "app/scene/PartModels.h"
#include "engine/animation/PartRig.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTags.h"
#include "game/economy/ScoreValue.h"
#include "game/world/Enemy.h"
#include "game/world/EnemyDismemberment.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/LevelBasedMovement.h"
#include "game/world/LevelEnemy.h"
#include "game/world/LinearMovement.h"
#include "game/world/PooledTrailRendererCleaner.h"

namespace app {

namespace {
constexpr float LIMB_TRAIL_SECONDS = 0.25f;  // how long a flying limb's streak lasts behind it
}  // namespace

// One shadow material serves all the kinds, while each kind gets a look of its own that its enemy
// and its broken-apart copy share, so the pieces have the colour of the enemy they replace.
EnemyTemplates::EnemyTemplates(SceneAssets& assets, const Content& content) {
  engine::Material* shadow = &assets.AddMaterial("EnemyShadow", engine::Material::BLOB_SHADER);
  shadow->SetMainColor(content.models.shadowColor);
  for (std::size_t k = 0; k < content.enemyKinds.size(); ++k) {
    const Content::EnemyKind& kind = content.enemyKinds[k];
    // Models are paired with kinds by position, so both lists must have the same order. If there
    // are fewer models than kinds, at() throws.
    const Content::Models::EnemyLook& drawn = content.models.enemies.at(k);
    engine::Material* look = &assets.AddMaterial(kind.name);
    look->SetMainColor(kind.color);
    const engine::Template* brokenApart =
        &MakeBrokenApart(assets, kind.name + "BrokenApart", kind.limbs, drawn.meshes, content.brokenApart, look);
    m_brokenApart.push_back(brokenApart);
    // The builder keeps its own copy of the few values it needs: the content is not read again.
    // The enemy is drawn as the limbs it breaks into, where they are in the broken-apart copy.
    const Body enemy{kind.body, kind.score, brokenApart, look, shadow, kind.limbs, drawn};
    // Kept for AddLevels, which looks bodies up by kind index; the order must therefore stay that
    // of content.enemyKinds.
    m_bodies.push_back(enemy);
    // Copied to a local so that the builder captures the number and not a reference into the
    // content.
    const float speed = kind.speed;
    m_enemies.push_back(&assets.AddTemplate(kind.name, [enemy, speed](engine::SceneObject& root) {
      BuildEnemy(root, enemy, [speed](engine::SceneObject& self) {
        // Straight down the road, below the return line behind the player: it always goes back to its pool.
        self.AddComponent<game::LinearMovement>().m_movementSpeed = speed;
      });
    }));
  }
  engine::Material* playerLook = &assets.AddMaterial("PlayerLook");
  playerLook->SetMainColor(content.player.color);
  // No meshes are given for the player, so MakeBrokenApart fills the list with cubes.
  m_playerBrokenApart = &MakeBrokenApart(assets, "PlayerBrokenApart", content.playerBrokenApart.limbs, {},
                                         content.brokenApart, playerLook);
}

// Builds onto a root that the caller has already created, and leaves that root's transform alone,
// so a level can place and turn its enemies itself. The movement is added after Enemy and
// ScoreValue and before the model.
template <class AddMovement>
void EnemyTemplates::BuildEnemy(engine::SceneObject& root, const Body& enemy, const AddMovement& addMovement) {
  root.SetTag(game::GameTags::ENEMY_TAG);
  root.SetLayer(Layers::ENEMY);
  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.SetSize(enemy.size);
  // The root is at the feet, so the box is lifted by half its height: a size of 1.8 puts the
  // centre at 0.9 and the box spans 0 to 1.8.
  collider.SetCenter({0.0f, enemy.size.y * 0.5f, 0.0f});
  root.AddComponent<game::Enemy>().m_dismembermentPrefab = enemy.brokenApart;
  root.AddComponent<game::ScoreValue>().m_scoreValue = enemy.score;
  addMovement(root);
  engine::SceneObject& model = root.GetScene().CreateObject("Model", &root);
  auto& rig = model.AddComponent<engine::PartRig>();
  rig.m_cyclesPerSecond = enemy.drawn.cyclesPerSecond;
  // Limb, mesh and swing i belong together. The at() calls throw if the meshes or the swings are
  // fewer than the limbs.
  for (std::size_t i = 0; i < enemy.limbs.size(); ++i) {
    const Content::Limb& limb = enemy.limbs[i];
    // Jointed at the limb's top, so that a swing reads as a step.
    engine::SceneObject& joint = root.GetScene().CreateObject(limb.name, &model);
    // The joint goes up by the half height and the shape comes down by the same amount, so the
    // limb stays where it was authored. With an offset of 0.9 and a half height of 0.4, the joint
    // is at 1.3 and the shape's centre is back at 0.9.
    joint.GetTransform().SetLocalPosition(limb.offset + engine::Vector3{0.0f, limb.halfSize.y, 0.0f});
    Looks::AddShape(joint, "Look", enemy.drawn.meshes.at(i), enemy.look, {0.0f, -limb.halfSize.y, 0.0f}, limb.halfSize * 2.0f);
    const Content::Models::Swing& swing = enemy.drawn.swings.at(i);
    // Limbs with a swing of 0 degrees are left out of the rig and stay still.
    if (swing.degrees != 0.0f) rig.AddSwing(joint.GetTransform(), swing.axis, swing.degrees, swing.phase);
  }
  // The shadow is a tenth larger than the collider's footprint, so its edge shows around the body.
  PartModels::AddShadow(model, enemy.size.x * 1.1f, enemy.size.z * 1.1f, enemy.shadow);
}

void EnemyTemplates::AddLevels(SceneAssets& assets, const Content::Levels& levels) {
  for (const Content::Level& level : levels.levels) {
    std::vector<std::pair<Body, Content::LevelEnemy>> enemies;
    // Pairs a copy of the kind's body with its placement, so the builder depends on neither
    // m_bodies nor the levels passed in. An unknown kind index throws here, not when the level is
    // built.
    for (const Content::LevelEnemy& enemy : level.enemies) enemies.emplace_back(m_bodies.at(enemy.enemyKind), enemy);
    m_levels.push_back(&assets.AddTemplate(level.name, [enemies = std::move(enemies)](engine::SceneObject& root) {
      int index = 0;
      for (const auto& entry : enemies) {
        const Content::LevelEnemy& placed = entry.second;
        engine::SceneObject& enemy = root.GetScene().CreateObject("Enemy" + std::to_string(index++), &root);
        enemy.GetTransform().SetLocalPosition(placed.offset);
        enemy.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));  // facing the player
        // Capturing `placed` by reference is enough, as BuildEnemy calls this before it returns
        // and the entry lives in the builder's own list.
        BuildEnemy(enemy, entry.first, [&placed](engine::SceneObject& self) {
          self.AddComponent<game::LevelBasedMovement>().m_speedScaler = placed.speedByLevel;
          self.AddComponent<game::LevelEnemy>();
        });
      }
    }));
  }
}

const engine::Template& EnemyTemplates::MakeBrokenApart(SceneAssets& assets, std::string name,
                                                        std::vector<Content::Limb> limbs,
                                                        std::vector<engine::PrimitiveMesh> meshes,
                                                        const Content::BrokenApart& settings, engine::Material* look) {
  // Gives the list exactly one mesh per limb, which the unchecked meshes[i] below relies on. Two
  // meshes for six limbs become those two and four cubes; surplus meshes are dropped.
  meshes.resize(limbs.size(), engine::PrimitiveMesh::CUBE);
  return assets.AddTemplate(std::move(name), [limbs = std::move(limbs), meshes = std::move(meshes), settings,
                                              look](engine::SceneObject& root) {
    auto& dismemberment = root.AddComponent<game::EnemyDismemberment>();
    dismemberment.m_memberLifeTime = settings.lifetime;
    dismemberment.m_dismemberDirection = settings.direction;
    dismemberment.m_minSpeedForce = settings.minSpeedForce;
    dismemberment.m_maxSpeedForce = settings.maxSpeedForce;
    dismemberment.m_minRotationForce = settings.minRotationForce;
    dismemberment.m_maxRotationForce = settings.maxRotationForce;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      const Content::Limb& limb = limbs[i];
      engine::SceneObject& part = root.GetScene().CreateObject(limb.name, &root);
      part.SetTag(game::GameTags::ENEMY_MEMBER_PART);
      part.SetLayer(Layers::LIMB);
      // Here the limb's own object sits at its centre, unlike the joint at the top in BuildEnemy,
      // so the shape needs no shift and both versions of the limb fill the same space.
      part.GetTransform().SetLocalPosition(limb.offset);
      part.AddComponent<engine::BoxCollider>().SetSize(limb.halfSize * 2.0f);
      Looks::AddShape(part, "Look", meshes[i], look, engine::Vector3::Zero(), limb.halfSize * 2.0f);
      auto& body = part.AddComponent<engine::Rigidbody>();
      body.SetMass(limb.mass);
      body.SetUseGravity(false);
      part.AddComponent<game::EnemyMemberPart>().m_isHeavy = limb.heavy;
      // A short fading streak behind the flying limb, in its colour; cleared when the pieces go
      // back to their pool, so that the next kill does not streak from the last one.
      auto& trail = part.AddComponent<engine::TrailRenderer>();
      trail.SetPointLifetime(LIMB_TRAIL_SECONDS);
      trail.SetMinVertexDistance(0.15f);
      // As wide as the limb's thinnest side, tapering to nothing at the far end: half sizes of
      // 0.1, 0.3 and 0.15 give a width of 0.2.
      const float thickness = std::min({limb.halfSize.x, limb.halfSize.y, limb.halfSize.z}) * 2.0f;
      trail.SetWidths(thickness, 0.0f);
      // The colour is read when the copy is built, not when the template is registered, so the
      // material must still exist then. Without a look the streak is white.
      const engine::Color colour = look ? look->GetMainColor() : engine::Color::White();
      trail.SetColor({colour.r, colour.g, colour.b, 0.5f});
      part.AddComponent<game::PooledTrailRendererCleaner>();
      part.SetActive(false);
      // Adds the limb to the list that EnemyDismemberment works from, in authored order.
      dismemberment.m_memberList.emplace_back(part);
    }
  });
}

}  // namespace app
