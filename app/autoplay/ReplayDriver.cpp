/*
 * Walks the recorded actions once, in list order, performing each when its frame comes.
 */
#include "app/autoplay/ReplayDriver.h"

#include "engine/time/Time.h"

namespace app {

ReplayDriver::ReplayDriver(SceneHandles handles, std::vector<PlayerAction> actions)
    : m_handles(std::move(handles)), m_actions(std::move(actions)) {}

void ReplayDriver::OnFrame() {
  const std::uint64_t frame = GetTime().FrameCount();
  // Several actions may share a frame, and one already overdue is still performed.
  while (m_next < m_actions.size() && m_actions[m_next].PerformFrame() <= frame) {
    m_actions[m_next++].Perform(m_handles);
  }
}

}  // namespace app
