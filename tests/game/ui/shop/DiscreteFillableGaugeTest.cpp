/*
 * Checks a gauge made of cloned image cells: the colour of each cell, how many are lit, and what
 * happens when a reference is missing. Make builds a new scene around one gauge and loads it, and
 * FillGauge then creates the cells and lights the first ones. Colour shows a cell's place in the
 * gauge and alpha shows whether it is lit, so the tests compare the two separately. A gauge
 * returned by Make lives until the next Make or until the scene is reset.
 */
#include "game/ui/shop/DiscreteFillableGauge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};

class DiscreteFillableGaugeTest : public ::testing::Test {
protected:
  // A gauge with its cell parent, alone in a new scene; the cell template may be left out.
  DiscreteFillableGauge& Make(const engine::Template* prefab, bool withContent = true) {
    // Replacing the scene destroys the previous gauge, so a reference from an earlier Make must
    // not be used after this.
    scene = std::make_unique<engine::Scene>();
    engine::SceneObject& object = scene->CreateObject("Gauge");
    object.AddComponent<engine::RectTransform>();
    // Made even when the gauge is not told about it, so a test can check that no cell was put
    // there.
    content = &scene->CreateObject("Cells", &object);
    content->AddComponent<engine::RectTransform>();
    auto& gauge = object.AddComponent<DiscreteFillableGauge>();
    // Set before the load, because the load is when missing references are reported.
    gauge.m_imagePrefab = prefab;
    if (withContent) gauge.m_contentReference = content;
    scene->Load();
    return gauge;
  }
  DiscreteFillableGauge& Make() { return Make(&cellTemplate); }
  static std::vector<float> Alphas(const DiscreteFillableGauge& gauge) {
    std::vector<float> alphas;
    for (const auto& cell : gauge.Cells()) alphas.push_back(cell->GetColor().a);
    return alphas;
  }
  // Alpha is left out on purpose, as it differs between lit and unlit cells. The small tolerance
  // absorbs rounding in the blended colours.
  static void ExpectColour(const engine::Color& actual, const engine::Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
  }

  std::unique_ptr<engine::Scene> scene;
  engine::SceneObject* content = nullptr;
  engine::Template cellTemplate{"Cell", [](engine::SceneObject& root) {
                                  root.AddComponent<engine::RectTransform>();
                                  root.AddComponent<engine::Image>();
                                }};
};

TEST_F(DiscreteFillableGaugeTest, TenCellsRunFromGreenToYellowAtTheMiddleAndTowardsRedWithoutReachingIt) {
  DiscreteFillableGauge& gauge = Make();
  gauge.FillGauge(10, 3);
  ASSERT_EQ(gauge.Cells().size(), 10u);
  EXPECT_EQ(content->Children().size(), 10u);
  // The middle cell is 10 / 2 = 5. Cell i below it is i/5 of the way from green to yellow, and
  // from the middle on it is (i - 5)/5 of the way from yellow to red, so cell 9 stops at 4/5.
  const engine::Color expected[] = {
      GREEN,
      engine::Color::Lerp(GREEN, YELLOW, 0.2f),
      engine::Color::Lerp(GREEN, YELLOW, 0.4f),
      engine::Color::Lerp(GREEN, YELLOW, 0.6f),
      engine::Color::Lerp(GREEN, YELLOW, 0.8f),
      YELLOW,
      engine::Color::Lerp(YELLOW, RED, 0.2f),
      engine::Color::Lerp(YELLOW, RED, 0.4f),
      engine::Color::Lerp(YELLOW, RED, 0.6f),
      engine::Color::Lerp(YELLOW, RED, 0.8f),
  };
  for (std::size_t i = 0; i < 10; ++i) ExpectColour(gauge.Cells()[i]->GetColor(), expected[i], "cell " + std::to_string(i));
  // One fifth of yellow's green is left in the last cell: 0.92 * 0.2 is about 0.18.
  EXPECT_NE(gauge.Cells()[9]->GetColor().g, 0.0f) << "no cell is pure red";
  // Three lit cells at the start, seven dimmed. The alphas are set rather than computed, so exact
  // comparison works.
  EXPECT_EQ(Alphas(gauge), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}));
}

TEST_F(DiscreteFillableGaugeTest, TheLitCountIsClampedToTheCellsAndOnlyTheAlphaChanges) {
  // Both ends are covered, just outside and far outside: -1 and -3 give 0, while 6 and 40 give 5.
  const struct {
    int requested;
    int lit;
  } cases[] = {{-3, 0}, {-1, 0}, {0, 0}, {1, 1}, {4, 4}, {5, 5}, {6, 5}, {40, 5}};
  for (const auto& c : cases) {
    DiscreteFillableGauge& gauge = Make();
    gauge.FillGauge(5, c.requested);
    EXPECT_EQ(gauge.NumberOfStepToActivate(), c.lit) << c.requested;
    std::vector<float> expected(5, DiscreteFillableGauge::DEACTIVATED_STEP_ALPHA);
    for (int i = 0; i < c.lit; ++i) expected[static_cast<std::size_t>(i)] = DiscreteFillableGauge::ACTIVATED_STEP_ALPHA;
    EXPECT_EQ(Alphas(gauge), expected) << c.requested;
    // Cell 2 is the middle one, 5 / 2, so it is plain yellow. It is dimmed for counts up to 2 and
    // lit from 3, yet its colour has to stay the same.
    ExpectColour(gauge.Cells()[2]->GetColor(), YELLOW, "the colour stays");
  }
}

TEST_F(DiscreteFillableGaugeTest, StepsGoUpAndDownOneCellAtATimeWithinTheGauge) {
  DiscreteFillableGauge& gauge = Make();
  gauge.FillGauge(3, 2);
  // Starts at 2 of 3. The repeated step up at 3 and the repeated step down at 0 change nothing,
  // and the last step up gives 1, so refused steps are not remembered.
  const struct {
    bool up;
    int lit;
  } steps[] = {{true, 3}, {true, 3}, {false, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}};
  for (const auto& step : steps) {
    if (step.up) {
      gauge.IncreaseGaugeStepVisualFeedback();
    } else {
      gauge.DecreaseGaugeStepVisualFeedback();
    }
    EXPECT_EQ(gauge.NumberOfStepToActivate(), step.lit);
    // The first cell is the last to go dark, so it is dimmed exactly when the count is 0.
    EXPECT_EQ(Alphas(gauge)[0], step.lit > 0 ? 1.0f : 0.3f);
  }
}

TEST_F(DiscreteFillableGaugeTest, SmallGaugesAreDrawnWithoutADivisionByZero) {
  // With two cells the middle is 2 / 2 = 1, so the second cell is already yellow and there is no
  // red part.
  const struct {
    int cells;
    std::vector<engine::Color> colours;
  } cases[] = {
      {0, {}},
      {1, {GREEN}},  // middle cell 0: the start colour
      {2, {GREEN, YELLOW}},
      {3, {GREEN, YELLOW, RED}},  // middle 1: the last cell is one whole middle away
  };
  for (const auto& c : cases) {
    DiscreteFillableGauge& gauge = Make();
    gauge.FillGauge(c.cells, 1);
    ASSERT_EQ(gauge.Cells().size(), c.colours.size()) << c.cells;
    EXPECT_EQ(content->Children().size(), c.colours.size()) << c.cells;
    for (std::size_t i = 0; i < c.colours.size(); ++i) {
      ExpectColour(gauge.Cells()[i]->GetColor(), c.colours[i], std::to_string(c.cells) + " cells, cell " + std::to_string(i));
    }
    // One lit cell is asked for each time; an empty gauge has to clamp that to 0.
    EXPECT_EQ(gauge.NumberOfStepToActivate(), c.cells == 0 ? 0 : 1);
  }
}

TEST_F(DiscreteFillableGaugeTest, MissingReferencesAreReportedAndNoCellIsBuilt) {
  const struct {
    bool prefab;
    bool content;
    std::vector<std::string> errors;
  } cases[] = {
      {false, true, {"No image prefab set in the inspector"}},
      {true, false, {"No content reference set in the inspector"}},
      {false, false, {"No image prefab set in the inspector", "No content reference set in the inspector"}},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    DiscreteFillableGauge& gauge = Make(c.prefab ? &cellTemplate : nullptr, c.content);
    // Checked before FillGauge, so the messages belong to the load. With both references missing,
    // the prefab is named first.
    EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), c.errors);
    gauge.FillGauge(4, 2);
    EXPECT_TRUE(gauge.Cells().empty());
    EXPECT_TRUE(content->Children().empty());
    EXPECT_EQ(gauge.NumberOfStepToActivate(), 2) << "the count is kept for when cells exist";
  }
}

TEST_F(DiscreteFillableGaugeTest, ACellTemplateWithoutAnImageLeavesTheCellOutAndLightsNothingOutOfRange) {
  // A local template would be destroyed before the fixture's scene, which is why the test drops
  // the scene itself at the end.
  const engine::Template bare{"Bare", [](engine::SceneObject& root) { root.AddComponent<engine::RectTransform>(); }};
  DiscreteFillableGauge& gauge = Make(&bare);
  gauge.FillGauge(4, 4);
  EXPECT_TRUE(gauge.Cells().empty());
  EXPECT_EQ(content->Children().size(), 4u) << "the clones are made, only not listed";
  // The count is already at the four cells asked for, so it stays at 4. The list is empty, so any
  // access to a cell by that count would be out of range.
  gauge.IncreaseGaugeStepVisualFeedback();
  EXPECT_EQ(gauge.NumberOfStepToActivate(), 4);
  scene.reset();  // before the template it was built from
}

}  // namespace
}  // namespace game
