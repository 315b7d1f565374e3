/*
 * Feeds collision contacts straight to limbs, without a physics world, and reads what they
 * announce from a journal in the same scene. A test adds its limbs, loads the scene, runs a frame
 * and then calls Touch() for each contact. The limb's counter decides whether a contact is still
 * announced, so the order of contacts matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Scene.h"
#include "game/core/GameTags.h"
#include "game/world/EnemyMemberPart.h"
#include "tests/game/world/WorldEventJournal.h"

using engine::SceneObject;
using game::EnemyMemberPart;

namespace {

// Contacts are delivered as the physics step delivers them, one touching object at a time.
struct EnemyMemberPartTest : ::testing::Test {
  engine::Scene scene;
  testing_support::WorldEventJournal& listener = scene.CreateObject("SoundMap").AddComponent<testing_support::WorldEventJournal>();
  SceneObject& otherLimb = Tagged("OtherLimb", game::GameTags::ENEMY_MEMBER_PART);
  SceneObject& weapon = Tagged("Weapon", game::GameTags::WEAPON_TAG);
  SceneObject& ground = Tagged("Ground", "Untagged");
  SceneObject& enemy = Tagged("Enemy", game::GameTags::ENEMY_TAG);

  // Runs while the fixture's members are still being initialised, so it may use only the scene,
  // which is declared above its callers.
  SceneObject& Tagged(const std::string& name, const std::string& tag) {
    SceneObject& object = scene.CreateObject(name);
    object.SetTag(tag);
    return object;
  }
  // Call it before the scene loads, as the tests do, so that the weight is set before any contact
  // arrives.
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
  // The rows run in order against one limb, and each gives the full list heard so far, not just
  // what that contact adds. The limb and the weapon come first to show that they do not use up the
  // first impact.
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
    EXPECT_EQ(listener.impacts, contact.heardSoFar) << "after touching " << contact.other->GetName();
  }
  // Of five contacts two were ignored, one counted, and the last two came after the count had left
  // zero.
  EXPECT_EQ(limb.Counter(), 1);
  limb.ResetCounter();
  Touch(limb, ground);
  EXPECT_EQ(listener.impacts, (std::vector<std::string>{"light", "light"})) << "a reassembled limb announces again";
}

TEST_F(EnemyMemberPartTest, AHeavyLimbRaisesOnlyTheHeavyEventAndALightOneOnlyTheLight) {
  EnemyMemberPart& heavy = AddLimb(true);
  EnemyMemberPart& light = AddLimb(false);
  scene.Load();
  scene.Frame();
  Touch(heavy, ground);
  EXPECT_EQ(listener.impacts, (std::vector<std::string>{"heavy"}));
  // The light limb still announces after the heavy one has, since each keeps its own counter. An
  // enemy counts as a surface just like the ground.
  Touch(light, enemy);
  EXPECT_EQ(listener.impacts, (std::vector<std::string>{"heavy", "light"}));
}

TEST_F(EnemyMemberPartTest, AnImpactCountsEvenWithNobodyListening) {
  EnemyMemberPart& limb = AddLimb(true);
  listener.GetObject().SetActive(false);
  scene.Load();
  scene.Frame();
  Touch(limb, ground);
  EXPECT_EQ(limb.Counter(), 1);
  listener.GetObject().SetActive(true);
  // The unheard impact has already used up the limb's one announcement, so a listener that comes
  // back gets nothing.
  Touch(limb, ground);
  EXPECT_TRUE(listener.impacts.empty());
}

}  // namespace
