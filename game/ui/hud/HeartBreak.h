#pragma once
// The heart a hit costs breaks in the HUD: two halves of it, cut along a crack, show where the
// heart icon is, split apart, then fall and turn to nothing, over SECONDS of real time; the spare-
// health counter itself says what is left, as its rules say. On screen only.
// Hears TimingPlayer.OnPlayerHit.
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class HeartBreak : public engine::Component {
public:
  static constexpr float SECONDS = 0.9f;
  static constexpr float CRACK_SECONDS = 0.12f;  // the halves part before they fall
  static constexpr float CRACK_WIDTH = 14.0f;    // canvas units each half moves aside while cracking
  static constexpr float DRIFT = 110.0f;         // canvas units a second each half drifts outwards, falling
  static constexpr float DROP = 100.0f;          // canvas units a second downwards as they start to fall
  static constexpr float GRAVITY = 1600.0f;      // canvas units a second squared
  static constexpr float FADE_FROM = 0.35f;      // of SECONDS: from then on they fade to nothing

  void Break();  // now

  bool IsBreaking() const { return m_brokeAt >= 0.0; }

  // Authored: the left and the right half, laid over the heart icon, hidden until a hit.
  std::array<engine::Ref<engine::Image>, 2> m_halves;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  void Show(float seconds);  // the halves as they are `seconds` after the break
  void Hide();

  double m_brokeAt = -1.0;  // real seconds; below 0: not breaking
  std::array<engine::Vector2, 2> m_rest;
  std::array<engine::Color, 2> m_colors;
};

}  // namespace game
