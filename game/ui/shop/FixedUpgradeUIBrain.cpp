#include "game/ui/shop/FixedUpgradeUIBrain.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace game {

namespace {
// Part i shows entry i. A list left empty while the catalogue has entries is reported with the
// authored message; parts and entries without a partner, and empty handles, are reported and skipped.
template <class Handler, class Entry>
void InitParts(const engine::Object* context, const std::vector<engine::Ref<Handler>>& parts,
               const std::vector<std::unique_ptr<Entry>>& entries, const char* emptyListMessage, const char* kind) {
  if (parts.empty()) {
    if (!entries.empty()) engine::Log::Error(emptyListMessage, context);
    return;
  }
  if (parts.size() != entries.size()) {
    engine::Log::Error("FixedUpgradeUIBrain: " + std::to_string(parts.size()) + " " + kind + " parts for " +
                           std::to_string(entries.size()) + " catalogue entries; only the first " +
                           std::to_string(std::min(parts.size(), entries.size())) + " are paired",
                       context);
  }
  for (std::size_t i = 0; i < std::min(parts.size(), entries.size()); ++i) {
    if (!parts[i]) {
      engine::Log::Error("FixedUpgradeUIBrain: " + std::string(kind) + " part " + std::to_string(i) + " is missing",
                         context);
      continue;
    }
    parts[i]->Init(*entries[i]);
  }
}
}  // namespace

void FixedUpgradeUIBrain::Init() {
  if (!m_upgradeData) {
    engine::Log::Error("No Upgrade data referenced in the inspector !", this);
    return;
  }
  InitParts(this, m_cellUpgradeParts, m_upgradeData->m_upgradeDataList, "Cell upgrade parts list is null", "cell upgrade");
  InitParts(this, m_basicUpgradeParts, m_upgradeData->m_basicUpgradeDataList, "Basic upgrade parts list is null",
            "basic upgrade");
}

}  // namespace game
