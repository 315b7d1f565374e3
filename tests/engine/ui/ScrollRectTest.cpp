/*
 * Plays scripted touches and mouse moves against a scroll view and checks where its content ends
 * up and whether the rows still receive clicks. Input is queued on the script first and takes
 * effect as frames run, so each check comes after enough frames for its events. The content's
 * anchored y is the measure throughout: 0 is the top of the list, and it grows as the content
 * moves up. The tests cover dragging within the bounds, the spring back from beyond them, and
 * placement by normalized position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UIScene.h"

using engine::RectLayout;
using engine::ScrollRect;
using engine::UIBuilder;
using engine::Vector2;
using testing_support::UIScene;

namespace {

// A scroll view of 800x600 in the middle of the reference screen (screen y 660 to 1260), its
// content a vertical list of 100-unit rows, each a button that counts its clicks.
struct ScrollList : UIScene {
  explicit ScrollList(int rows = 10) {
    scroll = &UIBuilder::CreateScrollView(Root(), "List", RectLayout::Centered({800, 600}));
    engine::SceneObject& content = UIBuilder::WithVerticalList(*scroll);
    for (int i = 0; i < rows; ++i) {
      engine::Button& row = UIBuilder::CreateButton(content, "Row" + std::to_string(i), RectLayout::Centered({100, 100}));
      // The listener holds this, so the scene must stay where it was built. All rows share one
      // counter, which tells that a row was clicked but not which one.
      row.AddPersistentListener([this] { ++clicks; });
    }
    scene.Load();
    Frames(1);  // the layout pass sizes the content
  }
  float ContentY() const { return scroll->m_content->AnchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

// The first row covers screen y 660 to 760 while the list is at its top.
constexpr Vector2 ON_FIRST_ROW{540, 700};

// Ten rows make 1000 units in a viewport of 600, which leaves 400 to scroll. After 150 the
// normalized position is 1 - 150 / 400 = 0.625. The content covers the finger's full path, so the
// distance up to the drag threshold is not lost.
TEST(ScrollRectDrag, MovesTheContentWithTheFingerAndTakesThePressFromTheRowButton) {
  ScrollList ui;
  ASSERT_FLOAT_EQ(ui.scroll->m_content->Height(), 1000);
  EXPECT_FLOAT_EQ(ui.scroll->VerticalNormalizedPosition(), 1) << "the list starts at its top";
  ui.script->TouchBegin(0, ON_FIRST_ROW);
  ui.script->TouchMove(0, ON_FIRST_ROW - Vector2{0, 50});
  ui.script->TouchMove(0, ON_FIRST_ROW - Vector2{0, 150});
  ui.script->TouchEnd(0, ON_FIRST_ROW - Vector2{0, 150});
  ui.Frames(4);
  EXPECT_FLOAT_EQ(ui.ContentY(), 150) << "the finger went 150 px up";
  EXPECT_FLOAT_EQ(ui.scroll->VerticalNormalizedPosition(), 0.625f);
  EXPECT_EQ(ui.clicks, 0) << "a drag is not a click";
  ui.Frames(30);
  EXPECT_FLOAT_EQ(ui.ContentY(), 150) << "within its bounds the content stays where it was left";

  // With the content moved up by 150, the finger is 40 + 150 = 190 units into the list, on the
  // second row.
  ui.script->Tap(ON_FIRST_ROW);
  ui.Frames(3);
  EXPECT_EQ(ui.clicks, 1) << "a tap without a drag still clicks the row under it";
}

TEST(ScrollRectDrag, AMoveUnderTheDragThresholdIsStillAClick) {
  ScrollList ui;
  ui.script->TouchBegin(0, ON_FIRST_ROW);
  // One pixel short of the threshold, so the press stays with the button and the content does not
  // move at all.
  ui.script->TouchMove(0, ON_FIRST_ROW - Vector2{0, engine::UISystem::DRAG_THRESHOLD - 1});
  ui.script->TouchEnd(0, ON_FIRST_ROW - Vector2{0, engine::UISystem::DRAG_THRESHOLD - 1});
  ui.Frames(4);
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_FLOAT_EQ(ui.ContentY(), 0);
}

TEST(ScrollRectDrag, WithVerticalScrollingOffTheContentStaysPut) {
  ScrollList ui;
  // Only the movement is switched off. The view still takes the drag, so the row gets no click
  // when the button is released.
  ui.scroll->m_vertical = false;
  ui.script->MouseDown(ON_FIRST_ROW);
  ui.script->MouseMove(ON_FIRST_ROW - Vector2{0, 200});
  ui.script->MouseUp(ON_FIRST_ROW - Vector2{0, 200});
  ui.Frames(4);
  EXPECT_FLOAT_EQ(ui.ContentY(), 0);
  EXPECT_EQ(ui.clicks, 0) << "the drag still belongs to the scroll view";
}

TEST(ScrollRectElastic, PulledPastItsTopItResistsThenSpringsBackInRealTimeWhileTheGameIsFrozen) {
  ScrollList ui;
  // Game time stands still from here on, so the spring can only move if it runs on real time.
  ui.scene.GetTime().SetTimeScale(0.0f);
  ui.script->TouchBegin(0, ON_FIRST_ROW);
  ui.script->TouchMove(0, ON_FIRST_ROW + Vector2{0, 200});  // 200 px down: past the top
  ui.Frames(2);
  const float pulled = ui.ContentY();
  EXPECT_LT(pulled, -50);
  EXPECT_GT(pulled, -200) << "the content follows the finger less than one to one past its bounds";
  EXPECT_TRUE(ui.scroll->IsDragging());

  ui.script->TouchEnd(0, ON_FIRST_ROW + Vector2{0, 200});
  // This frame handles the release, so path begins with the spring's own movement.
  ui.Frames(1);
  std::vector<float> path;
  for (int frame = 0; frame < 60; ++frame) {
    ui.Frames(1);
    path.push_back(ui.ContentY());
  }
  EXPECT_GT(path.front(), pulled) << "it starts back at once";
  EXPECT_LT(path.front(), 0) << "and takes some frames";
  // Equal neighbours are allowed because the content comes to rest before the 60 frames are over.
  for (std::size_t i = 1; i < path.size(); ++i) {
    EXPECT_GE(path[i], path[i - 1]) << "it never turns back, frame " << i;
    EXPECT_LE(path[i], 0.001f) << "nor overshoots, frame " << i;
  }
  EXPECT_NEAR(path.back(), 0, 0.001f) << "a second of real time later it rests at its top";
  // The velocity must be exactly zero, so the spring really ends instead of creeping on by tiny
  // steps.
  EXPECT_EQ(ui.scroll->Velocity(), Vector2{});
}

TEST(ScrollRectElastic, ShortContentSpringsBackToTheTopWhereItsPivotPinsIt) {
  // Three rows are 300 units high in a viewport of 600, so there is nothing to scroll and any
  // displacement lies outside the bounds.
  ScrollList ui(3);
  ui.script->TouchBegin(0, ON_FIRST_ROW);
  ui.script->TouchMove(0, ON_FIRST_ROW - Vector2{0, 100});
  ui.script->TouchEnd(0, ON_FIRST_ROW - Vector2{0, 100});
  ui.Frames(3);
  EXPECT_GT(ui.ContentY(), 0);
  ui.Frames(60);
  EXPECT_NEAR(ui.ContentY(), 0, 0.001f);
}

TEST(ScrollRectPosition, TheNormalizedPositionPlacesTheContentAndHidesRowsOutsideTheViewport) {
  ScrollList ui;
  // Position 0 is the end of the list: 1000 - 600 = 400.
  ui.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(ui.ContentY(), 400) << "the last row's bottom edge at the viewport's";
  ui.scroll->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(ui.ContentY(), 0);
  // Row 9 lies under the viewport now (screen y 1560 to 1660): it takes no pointer.
  const engine::Graphic* hit = ui.ui->WidgetAt({540, 1600});
  EXPECT_EQ(hit, nullptr);
  // The same spot is tried through real input as well, since a click could reach the row by
  // another way than WidgetAt.
  ui.script->Tap({540, 1600});
  ui.Frames(3);
  EXPECT_EQ(ui.clicks, 0);
}

}  // namespace
