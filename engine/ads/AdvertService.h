#pragma once
// The advert service the game talks to: initialised once with a game id and a test-mode flag, asked
// whether it is ready, told to show a placement, and heard through registered listeners. A scene
// system, so a scene reaches it with Scene::GetSystem<AdvertService>() and its callbacks run on the
// main thread inside the frame. The shipped provider is SimulatedAdvertService; a phone's advert SDK
// plugs in behind the same interface.
// Lifetime: a listener must be removed before it dies; the service never owns one.
#include <string>
#include <vector>

#include "engine/ads/AdvertListener.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class AdvertService : public SceneSystem {
public:
  void AddListener(AdvertListener& listener);     // at most once each; heard in the order added
  void RemoveListener(AdvertListener& listener);  // no effect if absent
  std::size_t ListenerCount() const { return m_listeners.size(); }

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady() const = 0;                              // the default placement
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows the placement; its end comes through OnAdvertFinish. Not ready: an error, then FAILED.
  virtual void Show(const std::string& placementId) = 0;

protected:
  // Each walks a copy, so a listener may remove itself (or add another) meanwhile.
  void SendReady(const std::string& placementId);
  void SendStart(const std::string& placementId);
  void SendError(const std::string& message);
  void SendFinish(const std::string& placementId, ShowResult result);

private:
  template <class Call>
  void Send(Call&& call);

  std::vector<AdvertListener*> m_listeners;
  std::vector<AdvertListener*> m_sending;  // the copy walked by a send, reused
};

}  // namespace engine
