/*
 * Scans the owned clips in order, so the first of any sharing a name wins.
 */
#include "app/content/Content.h"

namespace app {

Content::Sounds::Clip Content::Sounds::Find(const std::string& name) const {
  for (const std::unique_ptr<engine::AudioClip>& clip : clips) {
    if (clip->GetName() == name) return clip.get();
  }
  return nullptr;
}

}  // namespace app
