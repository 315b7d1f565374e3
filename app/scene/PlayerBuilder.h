#pragma once
// The player's character and what its weapon instantiates. The character stands at the origin
// facing down the road (+z): tagged "Player" on the PLAYER layer with its trigger collider, the
// footsteps' looping audio source, the TimingPlayer, the UpgradableWeaponWithPerfect, the
// PlayerAnimationController over its model's animator, the PlayerFxController over three effects
// and the CloakLook. Its children: the model (blinked, hidden at death), the jointed parts of
// models.json on a PartRig that runs and swings the strike, whose hand holds the weapon model and
// the swing's trail, with a blob shadow; and the strike effects.
// The hit-zone template carries the marker's animator and feedback handler; its hit-zone size
// reference holds the perfect-zone size reference, so the range upgrade stretches both. The weapon
// searches the ENEMY layer. The hit effect is a pooled burst of sparks that returns itself.
#include "app/content/Content.h"
#include "app/components/SceneAssets.h"
#include "app/components/SceneHandles.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace app {

class PlayerBuilder {
public:
  static constexpr const char* OBJECT_NAME = "Player";

  PlayerBuilder(SceneAssets& assets, const Content& content);  // the templates and state machines

  const engine::Template& HitZone() const { return *m_hitZone; }
  const engine::Template& HitEffect() const { return *m_hitEffect; }
  engine::Material* ZoneLook() const { return m_zoneLook; }  // the hit zone's mark

  // World centre of the hit zone and of the perfect zone at any range (the range stretches them
  // along z about this point).
  static engine::Vector3 ZoneCentre(const Content::Weapon& weapon);

  // The character, in scene order at the point of the call; fills handles.player and handles.weapon.
  void Build(engine::Scene& scene, const engine::Template& playerBrokenApart, SceneHandles& handles) const;

private:
  static void FillMarkerController(engine::AnimatorController& controller);
  static void FillCharacterController(engine::AnimatorController& controller);

  const Content& m_content;
  const engine::AnimatorController* m_characterController = nullptr;
  const engine::Template* m_hitZone = nullptr;
  const engine::Template* m_hitEffect = nullptr;
  engine::Material* m_cloakLook = nullptr;   // the character's own: the equipped cloak recolours it
  engine::Material* m_shadowLook = nullptr;
  engine::Material* m_zoneLook = nullptr;
};

}  // namespace app
