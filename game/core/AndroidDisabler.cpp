/*
 * Tests the platform once, at creation, and switches off the whole owning object; nothing here
 * switches it back on.
 */
#include "game/core/AndroidDisabler.h"

#include "engine/device/AppInfo.h"
#include "engine/scene/SceneObject.h"

namespace game {

void AndroidDisabler::OnCreated() {
  using engine::AppInfo;
  using engine::RuntimePlatform;
  const bool onAndroid = AppInfo::Platform() == RuntimePlatform::ANDROID;
  // Outside the editor the flag has no effect.
  const bool simulated = AppInfo::IsEditor() && AppInfo::Platform() == RuntimePlatform::WINDOWS && m_simulateInEditor;
  if (onAndroid || simulated) GetObject().SetActive(false);
}

}  // namespace game
