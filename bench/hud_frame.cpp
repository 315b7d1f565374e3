// The in-game display's frame path: a run under way with the whole HUD, the distance counter and the
// frame-rate overlay on one canvas; every frame also scores one kill (score, combo, gauge and, every
// tenth kill, a multiplier announcement), so every number text changes every frame.
// Reports the time per frame and the heap allocations per frame once warm (the goal is 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/debug/FPSDisplay.h"
#include "game/economy/ComboManager.h"
#include "game/economy/ScoreManager.h"
#include "game/ui/hud/ComboGaugeHandler.h"
#include "game/ui/hud/ComboMultiplierHandler.h"
#include "game/ui/hud/TraveledDistanceFeedbackHandler.h"
#include "game/ui/hud/UIComboValue.h"
#include "game/ui/hud/UIManager.h"
#include "game/ui/hud/UIScoreText.h"
#include "game/ui/hud/UIScoreValue.h"

namespace {

using engine::RectLayout;

constexpr int WARM_FRAMES = 600;  // 10 s of run before measuring

struct HudRun {
  HudRun() {
    scene.AddSystem<engine::UISystem>();
    engine::Canvas& hud = engine::UIBuilder::CreateCanvas(scene, "InGameCanvas");
    engine::SceneObject& root = hud.GetObject();
    flow = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    flow->m_mainMenuCanvas = &scene.CreateObject("MainMenuCanvas");
    flow->m_inGameCanvas = &root;
    flow->m_gameOverCanvas = &scene.CreateObject("GameOverCanvas");
    scene.CreateObject("UIManager").AddComponent<game::UIManager>();
    engine::UIBuilder::CreateLabel(root, "ScoreText", RectLayout::Centered({400, 80}), "").GetObject().AddComponent<game::UIScoreText>();
    engine::UIBuilder::CreateLabel(root, "ScoreValue", RectLayout::Centered({400, 80}), "").GetObject().AddComponent<game::UIScoreValue>();
    engine::UIBuilder::CreateLabel(root, "ComboValue", RectLayout::Centered({400, 80}), "").GetObject().AddComponent<game::UIComboValue>();
    engine::UIBuilder::CreateSlider(root, "ComboGauge", RectLayout::Centered({400, 40})).GetObject().AddComponent<game::ComboGaugeHandler>();
    engine::SceneObject& group = engine::UIBuilder::CreateRect(root, "Multiplier", RectLayout::Centered({200, 100})).GetObject();
    auto& multiplier = root.AddComponent<game::ComboMultiplierHandler>();
    multiplier.m_comboGameObject = &group;
    multiplier.m_multiplierCross = &engine::UIBuilder::CreateLabel(group, "Cross", RectLayout::Centered({50, 50}), "x");
    multiplier.m_multiplierValue = &engine::UIBuilder::CreateLabel(group, "Value", RectLayout::Centered({100, 50}), "1");
    auto& distance = root.AddComponent<game::TraveledDistanceFeedbackHandler>();
    distance.m_traveledDistanceText = &engine::UIBuilder::CreateLabel(root, "Distance", RectLayout::Centered({300, 80}), "");
    distance.m_speedMultiplier = 3.7f;
    auto& fps = root.AddComponent<game::FPSDisplay>();
    fps.display_Text = &engine::UIBuilder::CreateLabel(root, "FPS", RectLayout::Centered({200, 60}), "");
    scene.Load();
    scene.Frame();
    flow->StartGame();
    rowText.reserve(32);
    for (int i = 0; i < WARM_FRAMES; ++i) Frame();
  }
  void Frame() {
    ++kills;
    rowText.assign(kills % 2 ? "<b>Great</b>" : "<b>Superb</b>");
    game::ComboManager::OnComboChanged.Raise(kills, 0.0f);
    game::ScoreManager::OnBroadcastedComboGaugeLevel.Raise(static_cast<float>(kills % 10) / 10.0f);
    if (kills % 10 == 0) game::ScoreManager::OnMultiplierChanged.Raise(rowText, static_cast<float>(kills / 10));
    game::ScoreManager::OnScoreChanged.Raise(rowText, static_cast<float>(kills) * 37.0f);
    // Real steps that vary a little, so the frame-rate text changes too.
    scene.Frame(kills % 3 ? 1.0f / 60.0f : 1.0f / 50.0f);
  }

  engine::Scene scene;
  game::GameManager* flow = nullptr;
  std::int32_t kills = 0;
  std::string rowText;
};

void BM_HudFrame(benchmark::State& state) {
  HudRun run;
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    bench_support::AllocationScope scope;
    run.Frame();
    allocations += scope.Stop();
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HudFrame);

}  // namespace

BENCHMARK_MAIN();
