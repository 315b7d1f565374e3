/*
 * Builds the caption once from a fixed word and the application's version; without a label it does
 * nothing.
 */
#include "game/ui/menus/AppVersionTracker.h"

#include <string>

#include "engine/device/AppInfo.h"

namespace game {

void AppVersionTracker::OnFirstFrame() {
  if (!m_versionText) return;
  std::string caption = VERSION_TEXT;
  caption += ' ';
  caption += engine::AppInfo::Version();
  m_versionText->SetText(caption);
}

}  // namespace game
