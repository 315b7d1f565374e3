#pragma once
// Plays a recording's actions back on a scene, each on the frame it was performed on, in place of the
// autoplay bot: taps go to the scene's scripted input one frame ahead, presses go to the controls'
// targets. Added where the bot would be, so that every action happens at the same point of its frame.
// Hears and raises nothing itself.
#include <cstddef>
#include <vector>

#include "app/autoplay/PlayerAction.h"
#include "app/scene/SceneHandles.h"
#include "engine/scene/Component.h"

namespace app {

class ReplayDriver : public engine::Component {
public:
  ReplayDriver(SceneHandles handles, std::vector<PlayerAction> actions);

  std::size_t Performed() const { return m_next; }  // actions played so far

protected:
  void OnFrame() override;

private:
  SceneHandles m_handles;
  std::vector<PlayerAction> m_actions;  // in the order performed
  std::size_t m_next = 0;
};

}  // namespace app
