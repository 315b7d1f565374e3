#pragma once
// Connects the game to the scene's advert service: on its first frame it registers as the service's
// listener and initialises it with the platform's game id (only when both ids are authored), shows
// the rewarded placement on request, and announces a rewarded video watched to the end.
// Raises OnRewardedAdsFinished. Hears the advert service's callbacks.
#include <string>

#include "engine/ads/AdvertListener.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class AdvertService;
}

namespace game {

class AdsManager : public engine::Component, public engine::AdvertListener {
public:
  static inline AdsManager* instance = nullptr;
  static inline engine::Event<> OnRewardedAdsFinished;  // a rewarded video was watched to the end

  static constexpr const char* DEFAULT_PLACEMENT_ID = "video";
  static constexpr const char* DEFAULT_REWARDED_PLACEMENT_ID = "rewardedVideo";

  void ShowRewardedVideo();  // only when the service reports ready

  void OnAdvertReady(const std::string& placementId) override;
  void OnAdvertStart(const std::string& placementId) override;
  void OnAdvertError(const std::string& message) override;
  void OnAdvertFinish(const std::string& placementId, engine::ShowResult result) override;

  // Authored.
  std::string m_androidGameId;
  std::string m_iosGameId;
  bool m_testMode = false;
  std::string m_deviceGameId;  // set on the first frame: the id of the running platform

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

private:
  engine::AdvertService* Service() const;  // the scene's, or nullptr
  bool m_registered = false;
};

}  // namespace game
