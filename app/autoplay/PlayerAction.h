#pragma once
// One thing a player does, with the scene frame it happens on: a tap on the screen, or a press of
// the play control, the replay control or an upgrade button. The autoplay bot performs its actions
// through Perform, and a replay performs the recorded ones the same way, so both reach the game
// exactly as a player's would: taps through the scene's scripted input, presses through the
// controls' own targets (GameManager::StartGame, GeneralEvents::Replay, UpgradableObjectButton::OnClicked).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"

namespace app {

struct SceneHandles;

struct PlayerAction {
  enum class Kind { TAP, PLAY, REPLAY, UPGRADE };

  Kind kind = Kind::TAP;
  // TAP: the frame the finger touches the screen (it lifts on the next one, when the tap counts).
  // Presses: the frame during which the control is pressed.
  std::uint64_t frame = 0;
  engine::Vector2 position;  // TAP: screen pixels
  std::int32_t upgradeId = 0;  // UPGRADE: the upgrade track's id

  // The frame during which the action must be performed: a tap is queued one frame ahead.
  std::uint64_t PerformFrame() const { return kind == Kind::TAP ? frame - 1 : frame; }
  // Does it now, on the scene of `handles`. A tap needs the scene's scripted input; without it
  // nothing happens.
  void Perform(const SceneHandles& handles) const;

  static const char* KindName(Kind kind);  // "tap", "play", "replay", "upgrade"
  static std::optional<Kind> KindFromName(std::string_view name);

  bool operator==(const PlayerAction&) const = default;
};

}  // namespace app
