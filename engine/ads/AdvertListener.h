#pragma once
// What an advert service tells the game, on the main thread, from inside a frame: a placement became
// ready, a show started, an error, and a show's end with its result.
#include <string>

namespace engine {

enum class ShowResult : int { FAILED = 0, SKIPPED = 1, FINISHED = 2 };

class AdvertListener {
public:
  virtual ~AdvertListener() = default;
  virtual void OnAdvertReady(const std::string& placementId) = 0;
  virtual void OnAdvertStart(const std::string& placementId) = 0;
  virtual void OnAdvertError(const std::string& message) = 0;
  virtual void OnAdvertFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace engine
