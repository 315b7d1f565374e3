#pragma once
// Opens a URL with SDL (the desktop's or the phone's handler for its scheme), for Url while the
// window is open.
#include "engine/device/UrlOpener.h"

namespace engine {

class SdlUrlOpener : public UrlOpener {
public:
  bool Open(const std::string& url, std::string& error) override;
};

}  // namespace engine
