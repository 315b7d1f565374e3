/*
 * Connects the scene to the advert service and raises OnRewardedAdsFinished after a completed
 * rewarded video. The first instance claims the static pointer on creation, registers as a
 * listener in the first frame and undoes both when destroyed.
 */
#include "game/services/AdsManager.h"

#include "engine/ads/AdvertService.h"
#include "engine/device/AppInfo.h"
#include "engine/scene/Scene.h"

namespace game {

engine::AdvertService* AdsManager::Service() const { return GetScene().GetSystem<engine::AdvertService>(); }

void AdsManager::OnCreated() {
  if (instance && instance != this) {
    GetScene().Destroy(GetObject());  // never enabled: it registers nowhere
    return;
  }
  instance = this;
}

void AdsManager::OnFirstFrame() {
  if (m_androidGameId.empty() || m_iosGameId.empty()) return;  // the service is then never ready
  // iOS builds use the iOS id; every other build target uses the Android one.
  m_deviceGameId = engine::AppInfo::Platform() == engine::RuntimePlatform::IOS ? m_iosGameId : m_androidGameId;
  engine::AdvertService* service = Service();
  if (!service) return;
  // Listening starts before Initialize, so no event raised during initialization is missed.
  service->AddListener(*this);
  m_registered = true;
  service->Initialize(m_deviceGameId, m_testMode);
}

void AdsManager::OnDestroyed() {
  if (m_registered) {
    // The service is looked up again and may be gone by now.
    if (engine::AdvertService* service = Service()) service->RemoveListener(*this);
    m_registered = false;
  }
  // A destroyed duplicate must not clear the pointer to the surviving instance.
  if (instance == this) instance = nullptr;
}

void AdsManager::ShowRewardedVideo() {
  engine::AdvertService* service = Service();
  // Without a ready advert the request is dropped, not queued.
  if (service && service->IsReady()) service->Show(DEFAULT_REWARDED_PLACEMENT_ID);
}

void AdsManager::OnAdvertReady(const std::string& /*placementId*/) {}
void AdsManager::OnAdvertStart(const std::string& /*placementId*/) {}
void AdsManager::OnAdvertError(const std::string& /*message*/) {}

void AdsManager::OnAdvertFinish(const std::string& placementId, engine::ShowResult result) {
  // Any other result or placement earns no reward.
  if (result == engine::ShowResult::FINISHED && placementId == DEFAULT_REWARDED_PLACEMENT_ID) {
    OnRewardedAdsFinished.Raise();
  }
}

}  // namespace game
