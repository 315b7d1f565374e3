#pragma once
// What makes a strike felt, on screen only (nothing here changes a rule, a score or a timing, and
// it runs on real time, never touching the game clock):
//  - a kill shakes the camera by "trauma": a kill raises it (a perfect kill more), it decays
//    linearly, and the camera's offset and roll are trauma squared times smooth noise, so that
//    small kills barely move it and big ones punch; and it flashes the screen white for an instant,
//    brighter for a perfect kill;
//  - a perfect kill floats its label up from where the enemy stood on screen, fading;
//  - a miss marks the zone red for a moment;
//  - a hit taken tints the screen's edges red, fading.
// With "Reduce flashing" there is no shake, and the flashes and tints are capped in strength and
// come three times a second at most (FlashingOption).
// Hears Enemy.OnKilledWithPerfect, UpgradableWeaponWithPerfect.OnMissedStrike, TimingPlayer.OnPlayerHit.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Graphic;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class StrikeFeel : public engine::Component {
public:
  // Kills, in trauma (0 to 1) and the flash's peak opacity.
  static constexpr float KILL_TRAUMA = 0.35f;
  static constexpr float PERFECT_TRAUMA = 0.6f;
  static constexpr float TRAUMA_PER_SECOND = 1.6f;  // its linear decay
  static constexpr float KILL_FLASH = 0.16f;
  static constexpr float PERFECT_FLASH = 0.32f;
  static constexpr float FLASH_SECONDS = 0.08f;
  static constexpr float REDUCED_FLASH = 0.08f;  // the cap with "Reduce flashing"
  static constexpr float MISS_SECONDS = 0.25f;
  static constexpr float HIT_TINT = 0.55f;
  static constexpr float HIT_SECONDS = 0.5f;
  static constexpr float REDUCED_HIT_TINT = 0.25f;
  static constexpr float POPUP_SECONDS = 0.7f;
  static constexpr float POPUP_RISE = 160.0f;  // canvas units

  void Kill(engine::SceneObject& enemy, bool perfect);
  void Miss();
  void Hit();

  float Trauma() const { return m_trauma; }

  // Authored.
  engine::Ref<engine::SceneObject> m_camera;     // shaken about the pose it has at the first frame
  float m_maxOffset = 0.25f;                     // world units, at trauma 1
  float m_maxRollDegrees = 3.0f;
  engine::Ref<engine::Graphic> m_flash;          // full screen, white
  std::vector<engine::Ref<engine::Graphic>> m_hitTint;  // the red edges
  engine::Ref<engine::Graphic> m_popup;          // the "Perfect!" label, on this object's canvas
  engine::Ref<engine::RectTransform> m_popupRect;  // anchored at the canvas's middle
  float m_popupHeight = 1.8f;                    // world units above the killed enemy's foot point
  engine::Ref<engine::Material> m_zoneMark;      // the hit zone's mark
  engine::Color m_missColor{0.9f, 0.15f, 0.1f, 0.45f};

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  static void SetOpacity(engine::Graphic* graphic, const engine::Color& base, float opacity);

  double Now() const;
  bool MayFlash(double& last) const;
  // Where the popup starts for a kill at `enemy`: over it on screen, kept inside the canvas.
  engine::Vector2 PopupStartOver(const engine::SceneObject& enemy) const;

  float m_trauma = 0.0f;
  float m_flashPeak = 0.0f;
  double m_flashAt = -1.0, m_missAt = -1.0, m_hitAt = -1.0, m_popupAt = -1.0;
  double m_lastFlash = -1e9, m_lastHit = -1e9;  // for "Reduce flashing"
  float m_hitPeak = 0.0f;
  engine::Vector3 m_cameraRest;
  engine::Quaternion m_cameraRestRotation;
  bool m_hasRest = false;
  engine::Color m_flashColor, m_popupColor;
  std::vector<engine::Color> m_tintColors;
  engine::Color m_zoneColor;
  engine::Vector2 m_popupStart;  // as authored: where it rests unseen
  engine::Vector2 m_popupFrom;   // over the last perfect kill
  bool m_zoneRed = false;
};

}  // namespace game
