// A frame of the menus' UI: over three hundred widgets on two canvases (a HUD, a shop list of 50
// rows in a scroll view, a grid of 100 cells, a few gauges) with one label changing per frame, as the
// score does in a run. Reports the time per whole scene frame (input, layout passes, components)
// and the heap allocations per frame once warm, first with no pointer on the screen, then with a
// finger dragging the list (pointer routing, hit tests and the over-UI test every frame).
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bench/support/AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

using engine::RectLayout;
using engine::UIBuilder;
using engine::Vector2;

namespace {

constexpr int SHOP_ROWS = 50;
constexpr int GRID_CELLS = 100;
constexpr int WARM_FRAMES = 120;

// Writes the frame number into the score label, the way the HUD writes a score: no allocation.
class ScoreWriter : public engine::Component {
public:
  engine::Label* label = nullptr;

protected:
  void OnFrame() override {
    std::array<char, 48> text{};
    constexpr std::string_view PREFIX = "<b>Score</b> ";
    std::copy(PREFIX.begin(), PREFIX.end(), text.begin());
    const auto result = std::to_chars(text.data() + PREFIX.size(), text.data() + text.size(), ++m_score);
    label->SetText(std::string_view(text.data(), static_cast<std::size_t>(result.ptr - text.data())));
  }

private:
  std::uint64_t m_score = 0;
};

// Counts the widgets it made, so the report says what a frame carried.
struct Menus {
  Menus() {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    script = source.get();
    input = &scene.AddSystem<engine::Input>(std::move(source));
    ui = &scene.AddSystem<engine::UISystem>();

    engine::SceneObject& hud = UIBuilder::CreateCanvas(scene, "HudCanvas", 1).GetObject();
    score = &UIBuilder::CreateLabel(hud, "Score", RectLayout::At({0.5f, 1}, {0, -60}, {600, 100}), "");
    for (int i = 0; i < 8; ++i) {
      UIBuilder::CreateLabel(hud, "Caption", RectLayout::At({0, 1}, {20, -200.0f - 60.0f * i}, {300, 50}), "x2");
      UIBuilder::CreateImage(hud, "Icon", RectLayout::At({1, 1}, {-20, -200.0f - 60.0f * i}, {50, 50}));
    }
    for (int i = 0; i < 4; ++i) {
      UIBuilder::CreateSlider(hud, "Gauge", RectLayout::At({0.5f, 0}, {0, 40.0f + 50.0f * i}, {800, 30})).SetValue(0.5f);
    }
    score->GetObject().AddComponent<ScoreWriter>().label = score;

    engine::SceneObject& menu = UIBuilder::CreateCanvas(scene, "MenuCanvas", 0).GetObject();
    UIBuilder::CreateImage(menu, "Background", RectLayout::Stretch(), {0.1f, 0.1f, 0.1f, 1}, "menu/wood");
    list = &UIBuilder::CreateScrollView(menu, "Shop", RectLayout::At({0.5f, 1}, {0, -300}, {1000, 800}));
    engine::SceneObject& content = UIBuilder::WithVerticalList(*list, 10);
    for (int i = 0; i < SHOP_ROWS; ++i) {
      engine::Button& row = UIBuilder::CreateButton(content, "Row", RectLayout::Centered({100, 120}), "<b>Item</b> 100");
      UIBuilder::CreateImage(row.GetObject(), "Picture", RectLayout::At({0, 0.5f}, {10, 0}, {100, 100}), {1, 1, 1, 1},
                             "items/sword");
    }
    engine::SceneObject& grid = UIBuilder::CreateRect(menu, "Grid", RectLayout::At({0.5f, 0}, {0, 20}, {1000, 700})).GetObject();
    engine::GridLayoutGroup& cells = grid.AddComponent<engine::GridLayoutGroup>();
    cells.SetColumnCount(10);
    cells.SetCellSize({90, 60});
    cells.SetSpacing({10, 10});
    for (int i = 0; i < GRID_CELLS; ++i) UIBuilder::CreateImage(grid, "Cell", RectLayout::Centered({10, 10}));
    scene.Load();
  }

  engine::Scene scene;
  engine::ScriptedInputSource* script = nullptr;
  engine::Input* input = nullptr;
  engine::UISystem* ui = nullptr;
  engine::Label* score = nullptr;
  engine::ScrollRect* list = nullptr;
};

std::size_t CountWidgets(const engine::SceneObject& object) {
  std::size_t count = 0;
  for (const auto& component : object.Components()) {
    if (dynamic_cast<const engine::Graphic*>(component.get()) || dynamic_cast<const engine::Button*>(component.get()) ||
        dynamic_cast<const engine::Slider*>(component.get()) || dynamic_cast<const engine::ScrollRect*>(component.get())) {
      ++count;
    }
  }
  for (const engine::SceneObject* child : object.Children()) count += CountWidgets(*child);
  return count;
}

void RunFrames(benchmark::State& state, bool dragging) {
  Menus menus;
  const Vector2 onList{540, 700};
  if (dragging) menus.script->TouchBegin(0, onList);
  for (int i = 0; i < WARM_FRAMES; ++i) {
    if (dragging) menus.script->TouchMove(0, onList + Vector2{0, static_cast<float>((i % 40) * 5 - 100)});
    menus.scene.Frame();
  }
  std::size_t widgets = 0;
  for (const engine::SceneObject* root : menus.scene.Roots()) widgets += CountWidgets(*root);

  std::uint64_t frame = 0;
  std::size_t overUI = 0;
  bench_support::AllocationScope counting;
  for (auto _ : state) {
    if (dragging) {
      // The finger sweeps up and down over the list; the game's controller asks about it each frame.
      menus.script->TouchMove(0, onList + Vector2{0, static_cast<float>((frame % 40) * 5 - 100)});
    }
    menus.scene.Frame();
    overUI += menus.input->IsPointerOverUI(0) ? 1 : 0;
    ++frame;
  }
  const std::size_t allocations = counting.Stop();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["widgets"] = static_cast<double>(widgets);
  state.counters["over_ui_share"] = benchmark::Counter(static_cast<double>(overUI), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(menus.score->PlainText().data());
}

void BM_UIFrameOneLabelChanging(benchmark::State& state) { RunFrames(state, false); }
void BM_UIFrameWhileAFingerDragsTheList(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_UIFrameOneLabelChanging)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UIFrameWhileAFingerDragsTheList)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
