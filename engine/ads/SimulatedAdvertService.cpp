/*
 * Steps a simulated show through waiting, ready and showing. Initialize starts the wait, Advance
 * ends it and later runs the countdown that Show began, and both Advance and Skip finish through
 * End. State is changed before each Send call, because a listener may call back into the service
 * from its callback.
 */
#include "engine/ads/SimulatedAdvertService.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

bool SimulatedAdvertService::IsKnown(const std::string& placementId) {
  return placementId == REWARDED_PLACEMENT || placementId == VIDEO_PLACEMENT;
}

void SimulatedAdvertService::Initialize(const std::string& gameId, bool testMode) {
  if (m_initialized) {
    Log::Error("Adverts: the simulated provider is already initialised (game id " + m_gameId + ")");
    return;
  }
  m_gameId = gameId;
  m_testMode = testMode;
  m_initialized = true;
  m_sinceInitialize = 0.0f;
}

bool SimulatedAdvertService::IsReady(const std::string& placementId) const {
  return m_ready && !m_showing && IsKnown(placementId);
}

void SimulatedAdvertService::Show(const std::string& placementId) {
  if (!IsReady(placementId)) {
    SendError(!IsKnown(placementId) ? "Adverts: unknown placement \"" + placementId + "\""
                                    : "Adverts: placement \"" + placementId + "\" is not ready");
    SendFinish(placementId, ShowResult::FAILED);
    return;
  }
  m_showing = true;
  m_placement = placementId;
  m_shownFor = 0.0f;
  ++m_showsStarted;
  SendStart(placementId);
}

bool SimulatedAdvertService::Skip() {
  if (!CanSkip()) return false;
  End(m_placement == VIDEO_PLACEMENT ? ShowResult::FINISHED : ShowResult::SKIPPED);
  return true;
}

void SimulatedAdvertService::End(ShowResult result) {
  // Cleared before the send, so that a listener can call Show from OnAdvertFinish; while it is
  // set, IsReady refuses every placement.
  m_showing = false;
  m_shownFor = 0.0f;
  SendFinish(m_placement, result);
}

void SimulatedAdvertService::Advance(float realSeconds) {
  if (!m_initialized) return;
  if (!m_ready) {
    m_sinceInitialize += realSeconds;
    // With steps of 0.2 s the sum goes 0.2, 0.4, 0.6, so readiness comes on the third.
    if (m_sinceInitialize >= READY_DELAY) {
      m_ready = true;
      SendReady(VIDEO_PLACEMENT);
      SendReady(REWARDED_PLACEMENT);
    }
    // A show started by a listener during SendReady takes its first countdown step on the next
    // call.
    return;
  }
  if (!m_showing) return;
  m_shownFor += realSeconds;
  if (m_shownFor >= REWARDED_SECONDS) End(ShowResult::FINISHED);
}

void SimulatedAdvertService::ReadInput(Scene& scene) { Advance(scene.GetTime().UnscaledDeltaTime()); }

}  // namespace engine
