#pragma once
// The local stand-in for an advert network. Ready READY_DELAY seconds of real time after
// Initialize (OnAdvertReady for each placement). Show("rewardedVideo") puts up a full-screen
// countdown of REWARDED_SECONDS of real time that the viewer may skip once SKIPPABLE_AFTER seconds
// have passed: FINISHED when it runs out, SKIPPED when skipped. Show("video") runs the same countdown
// and reports FINISHED either way (a plain video has nothing to lose). One show at a time: the
// service is not ready while one runs. Real time, so a frozen game does not stop the countdown.
// It advances at the start of each frame (ReadInput), where its callbacks run.
#include <string>

#include "engine/ads/AdvertService.h"

namespace engine {

class SimulatedAdvertService : public AdvertService {
public:
  static constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";
  static constexpr const char* VIDEO_PLACEMENT = "video";  // the default placement
  static constexpr float READY_DELAY = 0.5f;       // real seconds from Initialize to ready
  static constexpr float REWARDED_SECONDS = 5.0f;  // real seconds of the countdown
  static constexpr float SKIPPABLE_AFTER = 2.0f;   // real seconds before Skip is accepted

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return m_initialized; }
  bool IsReady() const override { return IsReady(VIDEO_PLACEMENT); }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;

  // The countdown on screen.
  bool IsShowing() const { return m_showing; }
  const std::string& ShowingPlacement() const { return m_placement; }
  float SecondsLeft() const { return m_showing ? REWARDED_SECONDS - m_shownFor : 0.0f; }
  bool CanSkip() const { return m_showing && m_shownFor >= SKIPPABLE_AFTER; }
  bool Skip();  // the viewer's skip: ends the show now when CanSkip(); false otherwise

  const std::string& GameId() const { return m_gameId; }
  bool IsTestMode() const { return m_testMode; }
  int ShowsStarted() const { return m_showsStarted; }

  void Advance(float realSeconds);  // what each frame does with its real step
  void ReadInput(Scene& scene) override;

private:
  static bool IsKnown(const std::string& placementId);
  void End(ShowResult result);

  std::string m_gameId;
  std::string m_placement;
  bool m_testMode = false;
  bool m_initialized = false;
  bool m_ready = false;
  bool m_showing = false;
  float m_sinceInitialize = 0.0f;  // real seconds
  float m_shownFor = 0.0f;         // real seconds of the current show
  int m_showsStarted = 0;
};

}  // namespace engine
