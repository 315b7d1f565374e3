#pragma once
// One thing a player does, with the scene frame it happens on: a tap on the screen, or (in
// recordings of the earlier form) a press of the play button, the replay button or an upgrade
// part's buy button, the advert button, and the skip of the advert's countdown (the simulated
// advert has no widget: that press goes to the advert service), and the end of a run at the bot's
// time limit (the bot's own decision, no control of the game's; kept so that a replay ends the run
// on the same frame). Besides that last one the autoplay bot only taps - the game's buttons too, at the centre of their
// screen rectangles - so its recordings hold taps alone, and a replay taps the same widgets. A
// press of an earlier recording is performed on the named button itself, at the point of the frame
// it was recorded at (a tap's click lands in the next frame's input reading, which would move every
// later event of the run by a frame): the button's own bindings run, as on a tap; an upgrade press
// opens the upgrade panel around it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"

namespace app {

struct SceneHandles;

struct PlayerAction {
  enum class Kind { TAP, PLAY, REPLAY, UPGRADE, WATCH_AD, SKIP_AD, TIME_LIMIT };

  Kind kind = Kind::TAP;
  // TAP: the frame the finger touches the screen (it lifts on the next one, when the tap counts).
  // Presses: the frame during which the control is pressed.
  std::uint64_t frame = 0;
  engine::Vector2 position;  // TAP: screen pixels
  std::int32_t upgradeId = 0;  // UPGRADE: the upgrade track's id

  // The frame during which the action must be performed: a tap is queued one frame ahead.
  std::uint64_t PerformFrame() const { return kind == Kind::TAP ? frame - 1 : frame; }
  // Does it now, on the scene of `handles`. A tap needs the scene's scripted input; without it
  // nothing happens. A press of a button that is not shown or not interactable does nothing.
  void Perform(const SceneHandles& handles) const;

  // "tap", "play", "replay", "upgrade", "advert", "skip-advert", "time-limit"
  static const char* KindName(Kind kind);
  static std::optional<Kind> KindFromName(std::string_view name);

  bool operator==(const PlayerAction&) const = default;
};

}  // namespace app
