/*
 * Drives the player's effect and animation controllers through the weapon's static strike events,
 * with no weapon in the scene. The tests build a small scene, run a frame so that the controllers
 * start, then raise an event and read the outcome: the probes' journal for effects, a trigger on
 * the animator for animation, the captured log for missing references. References are filled in
 * before that first frame, because that is when they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerFxController.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "support/ProbeComponent.h"

namespace game {
namespace {

using Journal = std::vector<std::string>;
using Weapon = UpgradableWeaponWithPerfect;

// The character with one effect in each list; each effect notes its enabling and disabling.
struct FxScene {
  // Members are built in this order: the probes write to the journal, the objects need the scene,
  // and Effect() needs the character and the lists of fx. Reordering them would use a member
  // before it exists.
  Journal journal;
  engine::Scene scene;
  engine::SceneObject& character = scene.CreateObject("Character");
  PlayerFxController& fx = character.AddComponent<PlayerFxController>();
  engine::SceneObject& slash = Effect("slash", fx.m_fxAttackWeaponList);
  engine::SceneObject& spark = Effect("spark", fx.m_fxPerfectAttackWeaponList);
  engine::SceneObject& dust = Effect("dust", fx.m_fxMissedAttackWeaponList);

  engine::SceneObject& Effect(const std::string& name, PlayerFxController::FxList& list) {
    engine::SceneObject& effect = scene.CreateObject(name, &character);
    effect.AddComponent<testing_support::ProbeComponent>(journal, name);
    list.push_back(effect);
    return effect;
  }
  // Clears what the probes noted while the scene came up, so that a test sees just what its own
  // events cause.
  void Start() {
    scene.Load();
    scene.Frame();
    journal.clear();
  }
};

TEST(PlayerFxControllerTest, EachStrikeClassRestartsOnlyItsOwnEffects) {
  const struct {
    Weapon::WeaponFeedbackEvent* event;
    const char* effect;
  } cases[] = {{&Weapon::OnSuccessfulStrikeFeedback, "slash"},
               {&Weapon::OnPerfectStrikeFeedback, "spark"},
               {&Weapon::OnMissedStrikeFeedback, "dust"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    FxScene world;
    world.Start();
    c.event->Raise();
    EXPECT_EQ(world.journal, (Journal{std::string(c.effect) + ".disabled", std::string(c.effect) + ".enabled"}));
  }
}

TEST(PlayerFxControllerTest, AnEffectStillPlayingIsSwitchedOffAndOnAgain) {
  FxScene world;
  // Switched off before loading, the slash has not been created yet. The first strike therefore
  // gives created and enabled, and the second, finding it active, gives disabled and enabled.
  world.slash.SetActive(false);
  world.Start();
  Weapon::OnSuccessfulStrikeFeedback.Raise();
  Weapon::OnSuccessfulStrikeFeedback.Raise();
  EXPECT_EQ(world.journal, (Journal{"slash.created", "slash.enabled", "slash.disabled", "slash.enabled"}));
  EXPECT_TRUE(world.slash.ActiveSelf());
}

TEST(PlayerFxControllerTest, AnEffectUnderAnInactiveParentIsOnlyActivated) {
  FxScene world;
  engine::SceneObject& sheath = world.scene.CreateObject("Sheath", &world.character);
  engine::SceneObject& glint = world.Effect("glint", world.fx.m_fxPerfectAttackWeaponList);
  glint.SetParent(&sheath);
  glint.SetActive(false);
  sheath.SetActive(false);
  world.Start();
  Weapon::OnPerfectStrikeFeedback.Raise();
  EXPECT_TRUE(glint.ActiveSelf());
  EXPECT_FALSE(glint.ActiveInHierarchy()) << "it stays invisible until its parent shows";
  // Both effects are in the perfect list. The spark restarts, while the glint leaves no entry,
  // since its probe is not enabled under the inactive sheath.
  EXPECT_EQ(world.journal, (Journal{"spark.disabled", "spark.enabled"}));
}

TEST(PlayerFxControllerTest, AnEmptyListIsReportedOnceOnTheFirstFrame) {
  engine::Scene scene;
  PlayerFxController& fx = scene.CreateObject("Character").AddComponent<PlayerFxController>();
  engine::SceneObject& slash = scene.CreateObject("Slash");
  // The two other lists stay empty, yet a single message is expected for both.
  fx.m_fxAttackWeaponList.push_back(slash);
  engine::LogCapture log;
  scene.Frame();
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), Journal{"One fx prefab or more are missing in the inspector !"});
}

TEST(PlayerAnimationControllerTest, EveryStrikeSetsTheAttackTriggerOnTheCharactersAnimator) {
  engine::Scene scene;
  // The animator sits on an object outside the character, so the controller can reach it only
  // through the model reference.
  engine::SceneObject& model = scene.CreateObject("Model");
  engine::Animator& animator = model.AddComponent<engine::Animator>();
  auto& controller = scene.CreateObject("Character").AddComponent<PlayerAnimationController>();
  controller.m_characterModelReference = model;
  scene.Frame();
  EXPECT_EQ(controller.CharacterAnimator().Get(), &animator);
  EXPECT_FALSE(animator.IsTriggerSet("Attack"));
  Weapon::OnStrike.Raise();
  EXPECT_TRUE(animator.IsTriggerSet("Attack"));

  engine::AnimatorController other{"Heavy"};
  other.AddState({"Idle", 1.0f, 1.0f, "", true, {}});
  // The controller passes the new animator controller on to the model's animator; the addresses
  // are compared, so a copy would fail.
  controller.SetCharacterAnimator(&other);
  EXPECT_EQ(animator.Controller(), &other);
}

TEST(PlayerAnimationControllerTest, AMissingCharacterModelIsReported) {
  engine::Scene scene;
  scene.CreateObject("Character").AddComponent<PlayerAnimationController>();
  engine::LogCapture log;
  scene.Frame();
  Weapon::OnStrike.Raise();  // nothing to animate, and nothing breaks
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), Journal{"The character model gamobject is not referenced in the inspector"});
}

}  // namespace
}  // namespace game
