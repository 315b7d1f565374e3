#include "app/scene/EnemyTemplates.h"

#include "app/scene/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTags.h"
#include "game/economy/ScoreValue.h"
#include "game/world/Enemy.h"
#include "game/world/EnemyDismemberment.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/LinearMovement.h"

namespace app {

EnemyTemplates::EnemyTemplates(SceneAssets& assets, const Content& content) {
  for (const Content::EnemyKind& kind : content.enemyKinds) {
    const engine::Template* brokenApart = &MakeBrokenApart(assets, kind.name + "BrokenApart", kind.limbs, content.brokenApart);
    m_brokenApart.push_back(brokenApart);
    // The builder keeps its own copy of the few values it needs: the content is not read again.
    const engine::Vector3 body = kind.body;
    const float score = kind.score;
    const float speed = kind.speed;
    m_enemies.push_back(&assets.AddTemplate(kind.name, [body, score, speed, brokenApart](engine::SceneObject& root) {
      root.SetTag(game::GameTags::ENEMY_TAG);
      root.SetLayer(Layers::ENEMY);
      auto& collider = root.AddComponent<engine::BoxCollider>();
      collider.SetSize(body);
      collider.SetCenter({0.0f, body.y * 0.5f, 0.0f});
      root.AddComponent<game::Enemy>().m_dismembermentPrefab = brokenApart;
      root.AddComponent<game::ScoreValue>().m_scoreValue = score;
      // Straight down the road, below the return line behind the player: it always goes back to its pool.
      root.AddComponent<game::LinearMovement>().m_movementSpeed = speed;
      engine::SceneObject& model = root.GetScene().CreateObject("Model", &root);
      model.GetTransform().SetLocalPosition({0.0f, body.y * 0.5f, 0.0f});
      model.GetTransform().SetLocalScale(body);
    }));
  }
  m_playerBrokenApart = &MakeBrokenApart(assets, "PlayerBrokenApart", content.playerBrokenApart.limbs, content.brokenApart);
}

const engine::Template& EnemyTemplates::MakeBrokenApart(SceneAssets& assets, std::string name,
                                                        std::vector<Content::Limb> limbs,
                                                        const Content::BrokenApart& settings) {
  return assets.AddTemplate(std::move(name), [limbs = std::move(limbs), settings](engine::SceneObject& root) {
    auto& dismemberment = root.AddComponent<game::EnemyDismemberment>();
    dismemberment.m_memberLifeTime = settings.lifetime;
    dismemberment.m_dismemberDirection = settings.direction;
    dismemberment.m_minSpeedForce = settings.minSpeedForce;
    dismemberment.m_maxSpeedForce = settings.maxSpeedForce;
    dismemberment.m_minRotationForce = settings.minRotationForce;
    dismemberment.m_maxRotationForce = settings.maxRotationForce;
    for (const Content::Limb& limb : limbs) {
      engine::SceneObject& part = root.GetScene().CreateObject(limb.name, &root);
      part.SetTag(game::GameTags::ENEMY_MEMBER_PART);
      part.SetLayer(Layers::LIMB);
      part.GetTransform().SetLocalPosition(limb.offset);
      part.AddComponent<engine::BoxCollider>().SetSize(limb.halfSize * 2.0f);
      auto& body = part.AddComponent<engine::Rigidbody>();
      body.SetMass(limb.mass);
      body.SetUseGravity(false);
      part.AddComponent<game::EnemyMemberPart>().m_isHeavy = limb.heavy;
      part.SetActive(false);
      dismemberment.m_memberList.emplace_back(part);
    }
  });
}

}  // namespace app
