#pragma once
// The version caption of the menus: on its first frame it reads "Version" and the application's
// version string, joined by one space ("Version 1.0.3"). Hears nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class AppVersionTracker : public engine::Component {
public:
  static constexpr const char* VERSION_TEXT = "Version";

  engine::Ref<engine::Label> m_versionText;  // authored

protected:
  void OnFirstFrame() override;
};

}  // namespace game
