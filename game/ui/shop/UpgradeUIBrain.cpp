/*
 * Fills the container with upgrade parts by running one shared routine twice, each time with its
 * own handler type, template and entry list. Checking and building are separate: the first-frame
 * checks only log, and each builder tests again the references it needs. Nothing here removes
 * earlier parts, so calling a builder again adds a second full set.
 */
#include "game/ui/shop/UpgradeUIBrain.h"

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/ui/shop/BasicUpgradeHandler.h"
#include "game/ui/shop/CellUpgradeHandler.h"

namespace game {

namespace {
// One part per entry, cloned active as the last child of the container, then initialised with its
// entry. A clone without its handler is reported and left as it is.
template <class Handler, class Entry>
void BuildParts(engine::Scene& scene, const engine::Template& prefab, engine::SceneObject& container,
                const std::vector<std::unique_ptr<Entry>>& entries, const char* missingHandlerMessage) {
  for (const auto& entry : entries) {
    engine::SceneObject& part = scene.Instantiate(prefab, &container, true);
    auto* handler = part.GetComponent<Handler>();
    if (!handler) {
      engine::Log::Error(missingHandlerMessage, &part);
      continue;
    }
    // The entry is dereferenced here, so the lists must hold no null pointers; the catalogue keeps
    // ownership.
    handler->Init(*entry);
  }
}
}  // namespace

void UpgradeUIBrain::OnFirstFrame() {
  if (!m_containerReference) engine::Log::Error("The container reference is missing in the inspector !", this);
  if (!m_upgradeBasicPrefab) engine::Log::Error("The upgrade Basic part prefab reference is missing in the inspector !", this);
  if (!m_upgradeCellGaugePrefab) {
    engine::Log::Error("The upgrade Cell Gauge part prefab reference is missing in the inspector !", this);
  }
  if (!m_upgradeData) engine::Log::Error("No Upgrade data referenced in the inspector !", this);
  InitializeUpgradeParts();
}

void UpgradeUIBrain::InitializeUpgradeParts() {
  // Each clone goes last, so call order is display order: with 2 gauge entries and 3 basic ones,
  // an empty container gets gauges at 0 and 1, basics at 2 to 4.
  InitializeCellGaugeParts();
  InitializeBasicUpgradeParts();
}

void UpgradeUIBrain::InitializeCellGaugeParts() {
  // Tested here as well, since the builders are public and the first-frame checks do not stop the
  // build.
  if (!m_containerReference || !m_upgradeCellGaugePrefab || !m_upgradeData) return;
  BuildParts<CellUpgradeHandler>(GetScene(), *m_upgradeCellGaugePrefab, *m_containerReference,
                                 m_upgradeData->m_upgradeDataList, "No CellUpgradeHandler attached to the gameobject !");
}

void UpgradeUIBrain::InitializeBasicUpgradeParts() {
  if (!m_containerReference || !m_upgradeBasicPrefab || !m_upgradeData) return;
  BuildParts<BasicUpgradeHandler>(GetScene(), *m_upgradeBasicPrefab, *m_containerReference,
                                  m_upgradeData->m_basicUpgradeDataList,
                                  "No BasicUpgradeHandler attached to the gameobject !");
}

}  // namespace game
