/*
 * Events only record when an effect began and how strong it is; OnFrame then works out every
 * effect from those times and writes it to the scene. The first frame stores the authored pose,
 * colours and label position, which all later writes are relative to. Kill and Hit ask
 * FlashingOption before starting a flash or tint. A new event overwrites the start time, so an
 * effect restarts rather than stacks; only trauma adds up.
 */
#include "game/player/StrikeFeel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/FlashingOption.h"
#include "game/world/Enemy.h"

namespace game {

namespace {

// Smooth noise in [-1, 1]: a sum of two sines of unrelated rates per channel, so the shake wanders
// rather than jumps from frame to frame.
float Wander(double t, float seed) {
  // The weights add up to 1, which keeps the sum within [-1, 1]; the seed shifts the phases so
  // that the channels differ.
  return 0.6f * static_cast<float>(std::sin(t * 23.0 + seed * 7.1)) + 0.4f * static_cast<float>(std::sin(t * 37.0 + seed * 3.3));
}

// 0 to 1 over `seconds` from `since`, or -1 when it is over (or never began).
float Progress(double now, double since, float seconds) {
  if (since < 0.0) return -1.0f;
  const double t = (now - since) / seconds;
  // A start later than `now` counts as 0, so -1 is left to mean "not playing".
  return t >= 1.0 ? -1.0f : static_cast<float>(std::max(t, 0.0));
}

}  // namespace

void StrikeFeel::OnEnabled() {
  Listen<&StrikeFeel::Kill>(Enemy::OnKilledWithPerfect);
  Listen<&StrikeFeel::Miss>(UpgradableWeaponWithPerfect::OnMissedStrike);
  Listen<&StrikeFeel::Hit>(TimingPlayer::OnPlayerHit);
}

void StrikeFeel::OnFirstFrame() {
  if (engine::SceneObject* camera = m_camera.Get()) {
    m_cameraRest = camera->GetTransform().LocalPosition();
    m_cameraRestRotation = camera->GetTransform().LocalRotation();
    m_hasRest = true;
  }
  if (engine::Graphic* flash = m_flash.Get()) m_flashColor = flash->GetColor();
  if (engine::Graphic* popup = m_popup.Get()) m_popupColor = popup->GetColor();
  if (engine::RectTransform* rect = m_popupRect.Get()) m_popupStart = rect->AnchoredPosition();
  m_tintColors.clear();
  // An empty entry still gets a colour, so that m_tintColors and m_hitTint share their indices.
  for (const auto& tint : m_hitTint) m_tintColors.push_back(tint ? tint->GetColor() : engine::Color::Red());
  if (engine::Material* mark = m_zoneMark.Get()) m_zoneColor = mark->GetMainColor();
  // The overlays are hidden only after their colours were read; the other way round the stored
  // alpha would be 0 and they could never show.
  SetOpacity(m_flash.Get(), m_flashColor, 0.0f);
  SetOpacity(m_popup.Get(), m_popupColor, 0.0f);
  for (std::size_t i = 0; i < m_hitTint.size(); ++i) SetOpacity(m_hitTint[i].Get(), m_tintColors[i], 0.0f);
}

double StrikeFeel::Now() const { return GetScene().GetTime().RealTime(); }

bool StrikeFeel::MayFlash(double& last) const {
  const double now = Now();
  if (!FlashingOption::MayChange(last, now)) return false;
  // Only a permitted flash moves `last`, so refused ones do not push the next one further away.
  // Flashes and hit tints each pass their own time and do not block each other.
  last = now;
  return true;
}

engine::Vector2 StrikeFeel::PopupStartOver(const engine::SceneObject& enemy) const {
  const engine::SceneObject* eye = m_camera.Get();
  const engine::Camera* camera = eye ? eye->GetComponent<engine::Camera>() : nullptr;
  const engine::RectTransform* rect = m_popupRect.Get();
  const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  engine::Vector2 pixel;
  if (!camera || !canvas ||
      !camera->WorldToScreenPoint(enemy.GetTransform().Position() + engine::Vector3{0.0f, m_popupHeight, 0.0f}, canvas->ScreenSize(), pixel)) {
    // Without a camera, a canvas or a screen point for the enemy, the label starts from its
    // authored place.
    return m_popupStart;
  }
  // From the canvas's middle, where the popup is anchored; its whole width stays on the canvas.
  const engine::Vector2 point = canvas->ScreenToCanvas(pixel);
  // The lower limit of 0 keeps the clamp range valid for a label wider than the canvas.
  const float halfWidth = std::max(0.0f, (engine::Canvas::REFERENCE_WIDTH - rect->Width()) * 0.5f);
  // POPUP_RISE is taken off so that the label is still on the canvas at the top of its rise: with
  // a canvas 1000 high and a label 100 high, 450 - 160 = 290 is the highest start, and 450 the
  // highest end.
  const float halfHeight = std::max(0.0f, (engine::Canvas::REFERENCE_HEIGHT - rect->Height()) * 0.5f - POPUP_RISE);
  return {std::clamp(point.x - engine::Canvas::REFERENCE_WIDTH * 0.5f, -halfWidth, halfWidth),
          std::clamp(point.y - engine::Canvas::REFERENCE_HEIGHT * 0.5f, -halfHeight, halfHeight)};
}

void StrikeFeel::Kill(engine::SceneObject& enemy, bool perfect) {
  const bool reduced = FlashingOption::IsFlashingReduced();
  // Two quick perfect kills would give 0.6 + 0.6 and are capped at 1. With reduced flashing
  // nothing is added, and any trauma left just decays.
  if (!reduced) m_trauma = std::min(1.0f, m_trauma + (perfect ? PERFECT_TRAUMA : KILL_TRAUMA));
  // A refused flash leaves the peak and start of the one before untouched. The label below is not
  // limited by this.
  if (MayFlash(m_lastFlash)) {
    m_flashPeak = perfect ? PERFECT_FLASH : KILL_FLASH;
    if (reduced) m_flashPeak = std::min(m_flashPeak, REDUCED_FLASH);
    m_flashAt = Now();
  }
  if (perfect) {
    m_popupAt = Now();
    m_popupFrom = PopupStartOver(enemy);
  }
}

void StrikeFeel::Miss() { m_missAt = Now(); }

void StrikeFeel::Hit() {
  // A refused tint changes neither m_hitPeak nor m_hitAt, so one already fading goes on as it was.
  if (!MayFlash(m_lastHit)) return;
  m_hitPeak = FlashingOption::IsFlashingReduced() ? REDUCED_HIT_TINT : HIT_TINT;
  m_hitAt = Now();
}

void StrikeFeel::SetOpacity(engine::Graphic* graphic, const engine::Color& base, float opacity) {
  if (!graphic) return;
  // `opacity` scales the authored alpha: a base alpha of 0.5 at opacity 0.32 is drawn at 0.16.
  const engine::Color wanted{base.r, base.g, base.b, base.a * opacity};
  if (!(graphic->GetColor() == wanted)) graphic->SetColor(wanted);
  // A see-through overlay still costs a screenful of blending: drawn only while it shows.
  const bool shown = opacity > 0.0f;
  if (graphic->IsEnabled() != shown) graphic->SetEnabled(shown);
}

void StrikeFeel::OnFrame() {
  const double now = Now();
  const float step = GetScene().GetTime().UnscaledDeltaTime();

  // The shake.
  m_trauma = std::max(0.0f, m_trauma - TRAUMA_PER_SECOND * step);
  // Needs the stored rest pose, else the camera would be moved to a default one.
  if (engine::SceneObject* camera = m_camera.Get(); camera && m_hasRest) {
    // Squared, a kill's 0.35 becomes about 0.12 and a perfect kill's 0.6 becomes 0.36, or at most
    // 0.09 units of offset per axis with m_maxOffset at 0.25.
    const float shake = m_trauma * m_trauma;
    const engine::Vector3 offset{Wander(now, 1.0f), Wander(now, 2.0f), 0.0f};
    // Set from the rest pose and not from the current one, so offsets never build up and trauma 0
    // puts the camera exactly back.
    camera->GetTransform().SetLocalPosition(m_cameraRest + offset * (shake * m_maxOffset));
    camera->GetTransform().SetLocalRotation(m_cameraRestRotation *
                                            engine::Quaternion::Euler(0.0f, 0.0f, shake * m_maxRollDegrees * Wander(now, 3.0f)));
  }

  // The flash: at its peak at once, gone linearly.
  const float flash = Progress(now, m_flashAt, FLASH_SECONDS);
  // A perfect flash, 0.02 seconds in, is a quarter through: 0.32 * 0.75 = 0.24.
  SetOpacity(m_flash.Get(), m_flashColor, flash < 0.0f ? 0.0f : m_flashPeak * (1.0f - flash));

  // The hit's red edges.
  const float hit = Progress(now, m_hitAt, HIT_SECONDS);
  for (std::size_t i = 0; i < m_hitTint.size(); ++i) {
    // Squaring makes the tint drop quickly and then linger: halfway, 0.55 * 0.25 leaves about
    // 0.14.
    SetOpacity(m_hitTint[i].Get(), m_tintColors[i], hit < 0.0f ? 0.0f : m_hitPeak * (1.0f - hit) * (1.0f - hit));
  }

  // The miss's red mark on the zone.
  if (engine::Material* mark = m_zoneMark.Get()) {
    const bool red = Progress(now, m_missAt, MISS_SECONDS) >= 0.0f;
    // The material is written only when the state flips, not on each frame.
    if (red != m_zoneRed) {
      mark->SetMainColor(red ? m_missColor : m_zoneColor);
      m_zoneRed = red;
    }
  }

  // The "Perfect!" label: rises from over the enemy, easing out, and fades over its second half.
  const float popup = Progress(now, m_popupAt, POPUP_SECONDS);
  if (engine::RectTransform* rect = m_popupRect.Get()) {
    const float t = popup < 0.0f ? 0.0f : popup;
    // Halfway through, the label has already risen 0.75 of the way, 120 of 160 units.
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);  // ease-out
    const engine::Vector2 from = popup < 0.0f ? m_popupStart : m_popupFrom;
    rect->SetAnchoredPosition({from.x, from.y + POPUP_RISE * rise});
  }
  // The factor 2 holds full opacity until the middle; at three quarters it is 0.5.
  SetOpacity(m_popup.Get(), m_popupColor, popup < 0.0f ? 0.0f : std::min(1.0f, 2.0f * (1.0f - popup)));
}

}  // namespace game
