#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Scene.h"
#include "game/core/GameTags.h"
#include "game/world/EnemyMemberPart.h"

using engine::SceneObject;
using game::EnemyMemberPart;

namespace {

// Hears the impact sounds' events as the sound map does.
class ImpactListener : public engine::Component {
public:
  std::vector<std::string> heard;

protected:
  void OnEnabled() override {
    EnemyMemberPart::OnLightEnemyMemberPartHit.Subscribe<&ImpactListener::Light>(this);
    EnemyMemberPart::OnHeavyEnemyMemberPartHit.Subscribe<&ImpactListener::Heavy>(this);
  }
  void OnDisabled() override {
    EnemyMemberPart::OnLightEnemyMemberPartHit.Unsubscribe<&ImpactListener::Light>(this);
    EnemyMemberPart::OnHeavyEnemyMemberPartHit.Unsubscribe<&ImpactListener::Heavy>(this);
  }

private:
  void Light() { heard.push_back("light"); }
  void Heavy() { heard.push_back("heavy"); }
};

// Contacts are delivered as the physics step delivers them, one touching object at a time.
struct EnemyMemberPartTest : ::testing::Test {
  engine::Scene scene;
  ImpactListener& listener = scene.CreateObject("SoundMap").AddComponent<ImpactListener>();
  SceneObject& otherLimb = Tagged("OtherLimb", game::GameTags::ENEMY_MEMBER_PART);
  SceneObject& weapon = Tagged("Weapon", game::GameTags::WEAPON_TAG);
  SceneObject& ground = Tagged("Ground", "Untagged");
  SceneObject& enemy = Tagged("Enemy", game::GameTags::ENEMY_TAG);

  SceneObject& Tagged(const std::string& name, const std::string& tag) {
    SceneObject& object = scene.CreateObject(name);
    object.SetTag(tag);
    return object;
  }
  EnemyMemberPart& AddLimb(bool heavy) {
    SceneObject& limb = Tagged("Limb", game::GameTags::ENEMY_MEMBER_PART);
    EnemyMemberPart& part = limb.AddComponent<EnemyMemberPart>();
    part.m_isHeavy = heavy;
    return part;
  }
  void Touch(EnemyMemberPart& limb, SceneObject& other) {
    engine::Collision collision;
    collision.gameObject = &other;
    scene.SendCollisionContact(limb.GetObject(), collision);
  }
};

TEST_F(EnemyMemberPartTest, OnlyTheFirstImpactOnSomethingElseThanWeaponOrLimbIsAnnounced) {
  EnemyMemberPart& limb = AddLimb(false);
  scene.Load();
  scene.Frame();
  const struct {
    SceneObject* other;
    std::vector<std::string> heardSoFar;
  } contacts[] = {
      {&otherLimb, {}},
      {&weapon, {}},
      {&ground, {"light"}},
      {&ground, {"light"}},
      {&enemy, {"light"}},
  };
  for (const auto& contact : contacts) {
    Touch(limb, *contact.other);
    EXPECT_EQ(listener.heard, contact.heardSoFar) << "after touching " << contact.other->GetName();
  }
  EXPECT_EQ(limb.Counter(), 1);
  limb.ResetCounter();
  Touch(limb, ground);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"light", "light"})) << "a reassembled limb announces again";
}

TEST_F(EnemyMemberPartTest, AHeavyLimbRaisesOnlyTheHeavyEventAndALightOneOnlyTheLight) {
  EnemyMemberPart& heavy = AddLimb(true);
  EnemyMemberPart& light = AddLimb(false);
  scene.Load();
  scene.Frame();
  Touch(heavy, ground);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"heavy"}));
  Touch(light, enemy);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"heavy", "light"}));
}

TEST_F(EnemyMemberPartTest, AnImpactCountsEvenWithNobodyListening) {
  EnemyMemberPart& limb = AddLimb(true);
  listener.GetObject().SetActive(false);
  scene.Load();
  scene.Frame();
  Touch(limb, ground);
  EXPECT_EQ(limb.Counter(), 1);
  listener.GetObject().SetActive(true);
  Touch(limb, ground);
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
