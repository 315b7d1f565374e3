// The shop's tabs on the real authored screens, with a catalogue whose second category holds more
// items than the list shows at once: each tab lays its list out anew, short content centred and
// locked, tall content pinned to the top and scrollable, whichever tab was shown before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "engine/device/AppInfo.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/shop/ScrollViewElasticityRestrictor.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped data with `extra` more cloaks, copies of the last one under new ids.
fs::path DataWithManyCloaks(const fs::path& folder, int extra) {
  for (const auto& entry : fs::directory_iterator(BLADEWOOD_CONTENT_DIR)) fs::copy(entry.path(), folder / entry.path().filename());
  nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(folder / "catalogue.json"));
  nlohmann::json& cloaks = catalogue["shop"]["categories"][1]["items"];
  const nlohmann::json last = cloaks.back();
  for (int i = 0; i < extra; ++i) {
    nlohmann::json cloak = last;
    cloak["id"] = 900 + i;
    cloak["name"] = "Spare Cloak " + std::to_string(i);
    cloaks.push_back(cloak);
  }
  std::ofstream(folder / "catalogue.json") << catalogue.dump(2);
  return folder;
}

TEST(ShopTabs, EachTabLaysItsListOutAnewShortCentredAndLockedTallPinnedAndScrollable) {
  testing_support::TempDir data;
  testing_support::TempDir saves;
  engine::AppInfo::SetPersistentDataPath(saves.Path());
  {
    const app::Content content = app::ContentLoader::Load(DataWithManyCloaks(data.Path(), 8));
    engine::Scene scene("Main", 1);
    const app::SceneHandles handles = app::MainScene::Build(scene, content, std::make_unique<engine::ScriptedInputSource>());
    scene.Frame();
    ASSERT_TRUE(handles.screens.openShop && handles.screens.shopViewport);
    ASSERT_EQ(handles.screens.shopTabs.size(), 2u);
    engine::SceneObject& list = *handles.screens.shopViewport->Parent();
    const engine::ScrollRect& scroll = *list.GetComponent<engine::ScrollRect>();
    const engine::RectTransform& listContent = *scroll.m_content;
    const engine::RectTransform& viewport = *scroll.m_viewport;

    handles.screens.openShop->Click();
    scene.Frame();
    struct Step {
      int tab;  // -1: as the shop opens
      bool tall;
    };
    for (const Step step : {Step{-1, false}, Step{1, true}, Step{0, false}, Step{1, true}}) {
      SCOPED_TRACE(step.tab);
      if (step.tab >= 0) {
        handles.screens.shopTabs[static_cast<std::size_t>(step.tab)]->Click();
        scene.Frame();
      }
      ASSERT_EQ(listContent.Height() > viewport.Height(), step.tall) << listContent.Height() << " in " << viewport.Height();
      EXPECT_EQ(scroll.m_vertical, step.tall) << "scrolls only when there is more to see";
      EXPECT_EQ(listContent.Pivot().y, step.tall ? 1.0f : 0.5f) << "tall content from the top, short content centred";
      EXPECT_EQ(listContent.AnchorMax().y, step.tall ? 1.0f : 0.5f);
    }
  }
  engine::AppInfo::ResetPersistentDataPath();
}

}  // namespace
