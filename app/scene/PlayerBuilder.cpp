#include "app/scene/PlayerBuilder.h"

#include "app/content/Looks.h"

#include <string>

#include "app/scene/Layers.h"
#include "app/scene/PartModels.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PartRig.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTags.h"
#include "game/player/CloakLook.h"
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerFxController.h"
#include "game/player/HitKnockBack.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/world/PooledFxParticleSystemHandler.h"

namespace app {

namespace {

using game::GameTags;

constexpr const char* ATTACK_STATE = "Attack";
constexpr float SWING_TRAIL_SECONDS = 0.12f;  // the streak behind the blade's tip fades this fast

std::vector<engine::PartRig::Key> ToKeys(const std::vector<Content::Models::Key>& keys) {
  std::vector<engine::PartRig::Key> out;
  for (const Content::Models::Key& key : keys) out.push_back({key.time, key.degrees});
  return out;
}

// A one-shot burst: its sparks all at once, each living its lifetime, then nothing.
void MakeBurst(engine::SceneObject& object, const Content::Burst& burst) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.SetStartSpeed(burst.speed);
  particles.SetStartSize(burst.size);
  particles.SetStartColor(burst.color);
  particles.SetGravityModifier(0.5f);
  particles.SetLooping(false);
  particles.SetDuration(0.05f);
  particles.SetEmissionRate(0.0f);
  particles.SetBurstCount(burst.particles);
  particles.SetMaxParticles(burst.particles);
  particles.SetStartLifetime(burst.lifetime);
}

// A state of `length` seconds that goes back to `exitTo` once played, or loops without one.
engine::AnimatorController::State MakeState(const char* name, float length, const char* exitTo) {
  engine::AnimatorController::State state;
  state.name = name;
  state.length = length;
  state.loop = *exitTo == '\0';
  if (!state.loop) state.transitions.push_back({"", exitTo, 0.05f});
  return state;
}

// The character's own strike effects; they wait, inactive, for the PlayerFxController to switch
// them on.
engine::SceneObject& MakeStrikeFx(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                  const Content::Burst& burst, const engine::Vector3& at) {
  engine::SceneObject& fx = scene.CreateObject(name, &parent);
  fx.GetTransform().SetLocalPosition(at);
  MakeBurst(fx, burst);
  fx.SetActive(false);
  return fx;
}

}  // namespace

PlayerBuilder::PlayerBuilder(SceneAssets& assets, const Content& content) : m_content(content) {
  engine::AnimatorController& marker = assets.AddController("HitZoneMarker");
  FillMarkerController(marker);
  engine::AnimatorController& character = assets.AddController("Character");
  FillCharacterController(character);
  m_characterController = &character;

  const engine::Vector3 hit = content.weapon.hitZone;
  const engine::Vector3 perfect = content.weapon.perfectZone;
  const game::WeaponUpgradeData* recovery = content.catalogue.m_recoveryUpgradeData.Get();
  const engine::AnimatorController* markerController = &marker;
  // The zones are drawn as see-through marks on the road, the perfect one over the other.
  engine::Material* zoneLook = &assets.AddMaterial("HitZoneLook", engine::Material::UNLIT_SHADER);
  m_zoneLook = zoneLook;
  zoneLook->SetMainColor(content.weapon.hitZoneColor);
  engine::Material* perfectLook = &assets.AddMaterial("PerfectZoneLook", engine::Material::UNLIT_SHADER);
  perfectLook->SetMainColor(content.weapon.perfectZoneColor);
  m_cloakLook = &assets.AddMaterial("CharacterCloak");
  m_cloakLook->SetMainColor(content.models.looks.at(content.models.cloakLook).second);
  m_shadowLook = &assets.AddMaterial("Shadow", engine::Material::BLOB_SHADER);
  m_shadowLook->SetMainColor(content.models.shadowColor);
  const float markThickness = content.weapon.markThickness;  // of the zone's unit height
  m_hitZone = &assets.AddTemplate("HitZone", [hit, perfect, recovery, markerController, zoneLook, perfectLook,
                                              markThickness](engine::SceneObject& root) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(markerController);
    auto& handler = root.AddComponent<game::HitZoneWithPerfectFeedbackHandler>();
    handler.m_feedbackAnimator = animator;
    handler.m_recoveryUpgradeData = recovery;
    // Unit cubes scaled to the zones, standing on the road: a reference's world box is its zone.
    engine::SceneObject& hitSize = root.GetScene().CreateObject("HitZoneSize", &root);
    hitSize.GetTransform().SetLocalPosition({0.0f, hit.y * 0.5f, 0.0f});
    hitSize.GetTransform().SetLocalScale(hit);
    // Nested in the hit zone's reference: its scale is a share of the hit zone, bottoms aligned.
    engine::SceneObject& perfectSize = root.GetScene().CreateObject("PerfectZoneSize", &hitSize);
    perfectSize.GetTransform().SetLocalPosition({0.0f, (perfect.y - hit.y) * 0.5f / hit.y, 0.0f});
    perfectSize.GetTransform().SetLocalScale({perfect.x / hit.x, perfect.y / hit.y, perfect.z / hit.z});
    Looks::AddShape(hitSize, "Mark", engine::PrimitiveMesh::CUBE, zoneLook, {0.0f, -0.5f, 0.0f}, {1.0f, markThickness, 1.0f});
    Looks::AddShape(perfectSize, "Mark", engine::PrimitiveMesh::CUBE, perfectLook, {0.0f, -0.5f + markThickness, 0.0f},
                    {1.0f, markThickness, 1.0f});
    handler.m_hitboxSizeReference = hitSize;
    handler.m_perfectHitboxSizeReference = perfectSize;
  });

  const Content::Burst burst = content.hitEffect;
  m_hitEffect = &assets.AddTemplate("SlashHitFx", [burst](engine::SceneObject& root) {
    MakeBurst(root, burst);
    root.AddComponent<game::PooledFxParticleSystemHandler>();  // back to its pool once the sparks are gone
  });
}

engine::Vector3 PlayerBuilder::ZoneCentre(const Content::Weapon& weapon) {
  return {0.0f, game::UpgradableWeaponWithPerfect::HITBOX_OFFSET + weapon.hitZone.y * 0.5f, weapon.distance};
}

void PlayerBuilder::Build(engine::Scene& scene, const engine::Template& playerBrokenApart, SceneHandles& handles) const {
  const game::Catalogue& catalogue = m_content.catalogue;

  engine::SceneObject& character = scene.CreateObject(OBJECT_NAME);
  character.SetTag(GameTags::PLAYER_TAG);
  character.SetLayer(Layers::PLAYER);
  auto& trigger = character.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize(m_content.player.trigger);
  trigger.SetCenter({0.0f, m_content.player.trigger.y * 0.5f, 0.0f});

  engine::SceneObject& model = scene.CreateObject("Model", &character);
  model.AddComponent<engine::Animator>().SetController(m_characterController);
  // The jointed character of models.json, its cloak in a material of its own that the equipped
  // cloak recolours, running on its rig and swinging the weapon held by its hand when it strikes.
  const Content::Models& models = m_content.models;
  std::vector<engine::Material*> looks;
  for (const auto& look : m_content.modelLooks) looks.push_back(look.get());
  looks.at(models.cloakLook) = m_cloakLook;
  auto& rig = model.AddComponent<engine::PartRig>();
  rig.m_cyclesPerSecond = models.runCyclesPerSecond;
  PartModels::Build(model, models.character, looks, &rig);
  PartModels::AddShadow(model, m_content.player.trigger.x * 0.5f, m_content.player.trigger.z * 0.7f, m_shadowLook);
  engine::SceneObject& hand = *PartModels::Find(model, models.hand);  // checked at load
  engine::SceneObject& strikeJoint = *PartModels::Find(model, models.strikeJoint);
  rig.SetKeyedState(*model.GetComponent<engine::Animator>(), ATTACK_STATE, strikeJoint.GetTransform(), models.strikeAxis,
                    ToKeys(models.strikeKeys));
  engine::SceneObject& tip = scene.CreateObject("SwingTrail", &hand);
  tip.GetTransform().SetLocalPosition({0.0f, models.trailLength, 0.0f});
  auto& trail = tip.AddComponent<engine::TrailRenderer>();
  trail.SetPointLifetime(SWING_TRAIL_SECONDS);
  trail.SetMinVertexDistance(0.05f);
  trail.SetWidths(0.3f, 0.0f);
  trail.SetColor(models.trailColor);
  trail.SetEmitting(false);
  rig.SetKeyedTrail(trail);
  auto& cloak = character.AddComponent<game::CloakLook>();
  cloak.m_cloakMaterial = m_cloakLook;
  for (const auto& category : catalogue.m_shopData->m_shopCategories) {
    if (category.m_name != models.cloakCategory) continue;
    for (const auto& item : category.m_content) cloak.m_cloaks.push_back(item.get());
  }

  // Beside the model rather than in it, so that blinking does not restart them.
  engine::SceneObject& effects = scene.CreateObject("StrikeFx", &character);
  // They burst where the blade swings, in front of the character.
  const engine::Vector3 swing = m_content.weapon.hand + m_content.player.strikeEffectsAt;
  engine::SceneObject& slash = MakeStrikeFx(scene, effects, "SlashFx", m_content.player.slashFx, swing);
  engine::SceneObject& perfectSlash = MakeStrikeFx(scene, effects, "PerfectSlashFx", m_content.player.perfectSlashFx, swing);
  engine::SceneObject& miss = MakeStrikeFx(scene, effects, "MissFx", m_content.player.missFx, swing);

  // On the character, not on its model: hiding or blinking the model does not cut the steps.
  auto& footsteps = character.AddComponent<engine::AudioSource>();
  footsteps.SetClip(m_content.sounds.footsteps);
  footsteps.SetVolume(m_content.sounds.footstepsVolume);
  footsteps.SetLoop(true);

  auto& player = character.AddComponent<game::TimingPlayer>();
  player.m_footstepsSource = footsteps;
  player.m_playerDismemberPrefab = &playerBrokenApart;
  player.m_playerModel = model;
  player.m_maxHealthPoint = m_content.player.baseHealth;
  player.m_invincibilityTime = m_content.player.invincibilityTime;
  player.m_basicHealthUpgradeData = catalogue.m_basicHealthUpgradeData;
  character.AddComponent<game::HitKnockBack>();  // after the player: it hears the hit's contact second

  auto& weapon = character.AddComponent<game::UpgradableWeaponWithPerfect>();
  weapon.m_recoveryUpgradeData = catalogue.m_recoveryUpgradeData;
  weapon.m_rangeUpgradeData = catalogue.m_rangeUpgradeData;
  weapon.m_weaponModelData = m_content.defaultWeaponModel;
  weapon.m_weaponDistance = m_content.weapon.distance;
  weapon.m_unitaryHitbox = m_hitZone;
  weapon.layerMask = engine::LayerMask::FromLayers({Layers::ENEMY});
  weapon.m_weaponPosition = hand;
  weapon.m_fxEnemyHitBySlash = m_hitEffect;

  character.AddComponent<game::PlayerAnimationController>().m_characterModelReference = model;
  auto& fx = character.AddComponent<game::PlayerFxController>();
  fx.m_fxAttackWeaponList = {slash};
  fx.m_fxPerfectAttackWeaponList = {perfectSlash};
  fx.m_fxMissedAttackWeaponList = {miss};

  handles.player = player;
  handles.weapon = weapon;
}

// Idle until a trigger: "Slash" plays once; "Recovery" lasts 1 s at speed 1, so at the speed
// 1 / recovery time that the feedback handler sets it lasts the recovery time; "ReturnToIdle" cuts
// either short. Each is taken from any state, so the newest trigger wins.
void PlayerBuilder::FillMarkerController(engine::AnimatorController& controller) {
  using engine::AnimatorController;
  controller.AddParameter(GameTags::ANIMATION_HITZONE_FEEDBACK_ATTACK);
  controller.AddParameter(GameTags::ANIMATION_HITZONE_FEEDBACK_RECOVERY);
  controller.AddParameter(GameTags::ANIMATION_HITZONE_FEEDBACK_IDLE);
  controller.AddParameter(GameTags::ANIMATION_HITZONE_SPEEDNAME);
  controller.AddState(MakeState("Idle", 1.0f, ""));
  controller.AddState(MakeState("Slash", 0.25f, "Idle"));
  AnimatorController::State recovery = MakeState("Recovery", 1.0f, "Idle");
  recovery.speedParameter = GameTags::ANIMATION_HITZONE_SPEEDNAME;
  controller.AddState(recovery);
  controller.AddAnyStateTransition({GameTags::ANIMATION_HITZONE_FEEDBACK_ATTACK, "Slash", 0.0f});
  controller.AddAnyStateTransition({GameTags::ANIMATION_HITZONE_FEEDBACK_RECOVERY, "Recovery", 0.0f});
  controller.AddAnyStateTransition({GameTags::ANIMATION_HITZONE_FEEDBACK_IDLE, "Idle", 0.05f});
}

// Running, with the strike played over it on "Attack" from any state.
void PlayerBuilder::FillCharacterController(engine::AnimatorController& controller) {
  controller.AddParameter(GameTags::ANIMATION_ATTACK);
  controller.AddState(MakeState("Run", 0.6f, ""));
  controller.AddState(MakeState(ATTACK_STATE, 0.3f, "Run"));
  controller.AddAnyStateTransition({GameTags::ANIMATION_ATTACK, "Attack", 0.05f});
}

}  // namespace app
