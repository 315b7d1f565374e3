/*
 * Animates two images as a pure function of the seconds since the hit. The first frame stores each
 * half's resting position and colour; Show works from those stored values and not from the current
 * ones, so offsets and fading never pile up from frame to frame. OnFrame calls Show until SECONDS
 * have passed, then Hide.
 */
#include "game/ui/hud/HeartBreak.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/player/TimingPlayer.h"

namespace game {

void HeartBreak::OnEnabled() { Listen<&HeartBreak::Break>(TimingPlayer::OnPlayerHit); }

void HeartBreak::OnFirstFrame() {
  for (std::size_t i = 0; i < m_halves.size(); ++i) {
    const engine::Image* half = m_halves[i].Get();
    const engine::RectTransform* rect = half ? half->GetRectTransform() : nullptr;
    if (!rect) continue;
    m_colors[i] = half->GetColor();
    m_rest[i] = rect->AnchoredPosition();
  }
  if (m_brokeAt < 0.0) Hide();
}

void HeartBreak::Break() {
  // A hit during a running break overwrites the start time, so the animation begins again from the
  // closed heart.
  m_brokeAt = GetScene().GetTime().RealTime();
  Show(0.0f);
}

void HeartBreak::Hide() {
  for (std::size_t i = 0; i < m_halves.size(); ++i) {
    engine::Image* half = m_halves[i].Get();
    engine::RectTransform* rect = half ? half->GetRectTransform() : nullptr;
    if (!rect) continue;
    // Only the position is put back here; the faded colour stays until the next Show works it out
    // again from m_colors.
    rect->SetAnchoredPosition(m_rest[i]);
    half->SetEnabled(false);
  }
  m_brokeAt = -1.0;
}

void HeartBreak::Show(float seconds) {
  const float crack = std::min(seconds / CRACK_SECONDS, 1.0f);
  const float falling = std::max(seconds - CRACK_SECONDS, 0.0f);
  // Stays 0 until 0.35 * 0.9 = 0.315 s, then rises evenly to 1 at 0.9 s.
  const float fade = std::clamp((seconds / SECONDS - FADE_FROM) / (1.0f - FADE_FROM), 0.0f, 1.0f);
  for (std::size_t i = 0; i < m_halves.size(); ++i) {
    engine::Image* half = m_halves[i].Get();
    engine::RectTransform* rect = half ? half->GetRectTransform() : nullptr;
    if (!rect) continue;
    const float outwards = i == 0 ? -1.0f : 1.0f;  // the left half goes left
    const engine::Vector2 rest = m_rest[i];
    // At 0.32 s the crack is complete and the fall has lasted 0.2 s: each half is 14 + 22 = 36
    // units outwards and (100 + 160) * 0.2 = 52 units down.
    rect->SetAnchoredPosition(
        {rest.x + outwards * (CRACK_WIDTH * crack + DRIFT * falling), rest.y - (DROP + 0.5f * GRAVITY * falling) * falling});
    const engine::Color& color = m_colors[i];
    half->SetColor({color.r, color.g, color.b, color.a * (1.0f - fade)});
    if (!half->IsEnabled()) half->SetEnabled(true);
  }
}

void HeartBreak::OnFrame() {
  if (m_brokeAt < 0.0) return;
  const auto seconds = static_cast<float>(GetScene().GetTime().RealTime() - m_brokeAt);
  if (seconds >= SECONDS) Hide();
  else Show(seconds);
}

}  // namespace game
