/*
 * Walks a recorded action list with one cursor, performing on each frame whatever has come due,
 * taps first moved to the current screen's pixels.
 */
#include "app/autoplay/ReplayDriver.h"

#include "app/autoplay/Recording.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace app {

ReplayDriver::ReplayDriver(SceneHandles handles, std::vector<PlayerAction> actions, engine::Vector2 recordedScreen)
    : m_handles(std::move(handles)), m_actions(std::move(actions)), m_recordedScreen(recordedScreen) {}

void ReplayDriver::OnFrame() {
  const std::uint64_t frame = GetTime().FrameCount();
  // Stops at the first action not yet due, so the list must be in perform order; a tap landing on
  // frame 10 goes out on 9.
  while (m_next < m_actions.size() && m_actions[m_next].PerformFrame() <= frame) {
    // A copy: mapping the tap leaves the stored recording as it was.
    PlayerAction action = m_actions[m_next++];
    if (action.kind == PlayerAction::Kind::TAP) {
      // Without a UI the screen is the headless one, as the scene's input reads it.
      const engine::UISystem* ui = engine::UISystem::Of(GetScene());
      action.position = Recording::MapTap(action.position, m_recordedScreen, ui ? ui->ScreenSize() : Recording::HEADLESS_SCREEN);
    }
    action.Perform(m_handles);
  }
}

}  // namespace app
