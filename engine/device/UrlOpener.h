#pragma once
// What opens a URL on the device: the front end hands one to Url while it has a window (SDL's on the
// desktop and on phones). Returns false, with the reason in `error`, when the device refuses.
#include <string>

namespace engine {

class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const std::string& url, std::string& error) = 0;
};

}  // namespace engine
