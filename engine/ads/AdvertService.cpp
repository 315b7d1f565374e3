#include "engine/ads/AdvertService.h"

#include <algorithm>

namespace engine {

void AdvertService::AddListener(AdvertListener& listener) {
  if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end()) m_listeners.push_back(&listener);
}

void AdvertService::RemoveListener(AdvertListener& listener) {
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener), m_listeners.end());
}

template <class Call>
void AdvertService::Send(Call&& call) {
  // A copy of its own per send: a listener's call may send again (a finish that shows the next advert).
  std::vector<AdvertListener*> listeners;
  listeners.swap(m_sending);
  listeners.assign(m_listeners.begin(), m_listeners.end());
  for (AdvertListener* listener : listeners) {
    // Skipped if removed by an earlier listener of this send.
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) call(*listener);
  }
  listeners.clear();
  if (m_sending.capacity() < listeners.capacity()) m_sending.swap(listeners);
}

void AdvertService::SendReady(const std::string& placementId) {
  Send([&](AdvertListener& l) { l.OnAdvertReady(placementId); });
}
void AdvertService::SendStart(const std::string& placementId) {
  Send([&](AdvertListener& l) { l.OnAdvertStart(placementId); });
}
void AdvertService::SendError(const std::string& message) {
  Send([&](AdvertListener& l) { l.OnAdvertError(message); });
}
void AdvertService::SendFinish(const std::string& placementId, ShowResult result) {
  Send([&](AdvertListener& l) { l.OnAdvertFinish(placementId, result); });
}

}  // namespace engine
