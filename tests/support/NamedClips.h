#pragma once
// Short silent clips known by name, for tests that need a clip to stand for a sound: the same name
// gives the same clip for the whole test program, so the clips outlive every scene that plays them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"

namespace testing_support {

inline const engine::AudioClip* NamedClip(const std::string& name) {
  if (name.empty()) return nullptr;
  static std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
  std::unique_ptr<engine::AudioClip>& clip = clips[name];
  if (!clip) clip = std::make_unique<engine::AudioClip>(name, 1, std::vector<float>(441, 0.0f));  // 10 ms
  return clip.get();
}

// The clip's name; "" for no clip.
inline std::string ClipName(const engine::Ref<const engine::AudioClip>& clip) { return clip ? clip->GetName() : ""; }

}  // namespace testing_support
