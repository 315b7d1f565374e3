#pragma once
// Plays a recording's actions back on a scene, each on the frame it was performed on, in place of the
// autoplay bot: taps go to the scene's scripted input one frame ahead, presses go to the controls'
// targets. Taps made on a screen of another size are moved onto this one's (Recording::MapTap), as it
// is at the frame they land on, so that they hit the widgets they hit when recorded. Added where the bot would be, so that every action happens at the same point of its frame.
// Hears and raises nothing itself.
#include <cstddef>
#include <vector>

#include "app/autoplay/PlayerAction.h"
#include "app/components/SceneHandles.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace app {

class ReplayDriver : public engine::Component {
public:
  // `recordedScreen`: the pixels of the screen the taps were made on.
  ReplayDriver(SceneHandles handles, std::vector<PlayerAction> actions, engine::Vector2 recordedScreen);

  std::size_t Performed() const { return m_next; }  // actions played so far

protected:
  void OnFrame() override;

private:
  SceneHandles m_handles;
  std::vector<PlayerAction> m_actions;  // in the order performed
  engine::Vector2 m_recordedScreen;
  std::size_t m_next = 0;
};

}  // namespace app
