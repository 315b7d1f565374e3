/*
 * Checks that layout groups place their children and that a content size fitter then sizes the
 * parent to match. Each test builds a list under a canvas 1080 wide, loads the scene, runs a frame
 * so that the layout pass happens, and reads the resulting rectangles. Positions are compared as
 * insets from the content's top-left corner, which keeps the expected numbers independent of where
 * the content lies on the canvas. The later tests cover when the pass runs, and in which order
 * nested lists are resolved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/UIScene.h"

using engine::ContentSizeFitter;
using engine::GridLayoutGroup;
using engine::LayoutGroup;
using engine::Rect;
using engine::RectLayout;
using engine::RectTransform;
using engine::UIBuilder;
using engine::Vector2;
using engine::VerticalLayoutGroup;
using testing_support::UIScene;

namespace {

// A list's content: full canvas width, pinned to the canvas's top edge, sized by its fitter.
struct ListScene : UIScene {
  ListScene() {
    content = &UIBuilder::CreateRect(Root(), "Content", RectLayout::TopStretch(0));
    fitter = &content->GetObject().AddComponent<ContentSizeFitter>();
  }
  std::vector<RectTransform*> AddChildren(int count, Vector2 size) {
    std::vector<RectTransform*> children;
    for (int i = 0; i < count; ++i) {
      children.push_back(&UIBuilder::CreateRect(content->GetObject(), "Child" + std::to_string(i),
                                                RectLayout::Centered(size)));
    }
    return children;
  }
  // Offsets of a child from the content's top-left corner: x right, y down.
  Vector2 Inset(const RectTransform& child) const {
    const Rect area = content->Rect();
    const Rect rect = child.Rect();
    // Rect y grows upwards, so the distance down from the top is the difference between the two
    // upper edges.
    return {rect.x - area.x, area.YMax() - rect.YMax()};
  }
  RectTransform* content = nullptr;
  ContentSizeFitter* fitter = nullptr;
};

TEST(VerticalLayoutGroup, StacksChildrenFromTheTopAndTheFitterMakesTheContentAsTallAsTheStack) {
  struct Case {
    int children;
    float contentHeight;
  };
  // Padding top 10, bottom 20, sides 5; spacing 8; rows 100 tall.
  const Case cases[] = {{0, 30}, {1, 130}, {2, 238}, {5, 562}};
  for (const Case& test : cases) {
    ListScene ui;
    VerticalLayoutGroup& group = ui.content->GetObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({5, 5, 10, 20});
    group.SetSpacing(8);
    const auto children = ui.AddChildren(test.children, {300, 100});
    ui.scene.Load();
    ui.Frames(1);
    const std::string what = std::to_string(test.children) + " children";
    EXPECT_FLOAT_EQ(ui.content->Height(), test.contentHeight) << what;
    for (int i = 0; i < test.children; ++i) {
      const RectTransform& child = *children[static_cast<std::size_t>(i)];
      // Each row starts one height and one gap below the last, 100 + 8 = 108, after the top
      // padding of 10.
      EXPECT_EQ(ui.Inset(child), (Vector2{5, 10 + 108.0f * static_cast<float>(i)})) << what << ", child " << i;
      // The children were made 300 wide; the group widens them to the canvas's 1080 less 5 of
      // padding on each side.
      EXPECT_FLOAT_EQ(child.Width(), 1070) << "the group controls the width";
      EXPECT_FLOAT_EQ(child.Height(), 100);
    }
  }
}

TEST(VerticalLayoutGroup, ChildrenItDoesNotWidenSitByTheAlignment) {
  struct Case {
    LayoutGroup::ChildAlignment alignment;
    Vector2 firstInset;  // in a 1080 x 1000 group, children 300 x 100, two of them
  };
  // The two rows form a block 200 tall that is aligned as a whole. MIDDLE_RIGHT gives x = 1080 -
  // 300 = 780 and y = (1000 - 200) / 2 = 400; LOWER_CENTER gives x = 780 / 2 = 390 and y = 1000 -
  // 200 = 800.
  const Case cases[] = {
      {LayoutGroup::ChildAlignment::UPPER_LEFT, {0, 0}},
      {LayoutGroup::ChildAlignment::UPPER_CENTER, {390, 0}},
      {LayoutGroup::ChildAlignment::MIDDLE_RIGHT, {780, 400}},
      {LayoutGroup::ChildAlignment::LOWER_CENTER, {390, 800}},
  };
  for (const Case& test : cases) {
    ListScene ui;
    // With the fitter on, the content would shrink to the 200 of its rows and leave no spare
    // height for the vertical alignment to show.
    ui.fitter->SetEnabled(false);
    ui.content->SetHeight(1000);
    VerticalLayoutGroup& group = ui.content->GetObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildControlWidth(false);
    group.SetChildAlignment(test.alignment);
    const auto children = ui.AddChildren(2, {300, 100});
    ui.scene.Load();
    ui.Frames(1);
    EXPECT_EQ(ui.Inset(*children[0]), test.firstInset) << static_cast<int>(test.alignment);
    EXPECT_EQ(ui.Inset(*children[1]), (test.firstInset + Vector2{0, 100})) << static_cast<int>(test.alignment);
    EXPECT_FLOAT_EQ(children[0]->Width(), 300);
  }
}

TEST(GridLayoutGroup, FillsRowsLeftToRightFromTheUpperLeftAndGrowsTheContentByRows) {
  struct Case {
    int children;
    int rows;
    float contentHeight;
  };
  // Three columns of 200 x 150 cells, 10 apart across and 20 down, padding 4 all round.
  const Case cases[] = {{0, 0, 8}, {1, 1, 158}, {3, 1, 158}, {4, 2, 328}, {7, 3, 498}};
  for (const Case& test : cases) {
    ListScene ui;
    GridLayoutGroup& grid = ui.content->GetObject().AddComponent<GridLayoutGroup>();
    grid.SetPadding({4, 4, 4, 4});
    grid.SetCellSize({200, 150});
    grid.SetSpacing({10, 20});
    grid.SetColumnCount(3);
    // Made smaller than a cell on purpose, so the size checks below show that the grid resizes its
    // children.
    const auto children = ui.AddChildren(test.children, {50, 50});
    ui.scene.Load();
    ui.Frames(1);
    const std::string what = std::to_string(test.children) + " children";
    EXPECT_EQ(grid.RowCount(), test.rows) << what;
    EXPECT_FLOAT_EQ(ui.content->Height(), test.contentHeight) << what;
    for (int i = 0; i < test.children; ++i) {
      const RectTransform& child = *children[static_cast<std::size_t>(i)];
      // Column is i % 3 and row is i / 3, with a stride of cell plus gap: child 4 sits in column
      // 1, row 1, at (214, 174).
      const Vector2 expected{4 + 210.0f * static_cast<float>(i % 3), 4 + 170.0f * static_cast<float>(i / 3)};
      EXPECT_EQ(ui.Inset(child), expected) << what << ", child " << i;
      EXPECT_FLOAT_EQ(child.Width(), 200) << "every child takes the cell size";
      EXPECT_FLOAT_EQ(child.Height(), 150);
    }
  }
}

TEST(LayoutPass, RunsOnlyWhenChildrenTheirSizesOrTheirActivityChange) {
  ListScene ui;
  VerticalLayoutGroup& group = ui.content->GetObject().AddComponent<VerticalLayoutGroup>();
  const auto children = ui.AddChildren(3, {300, 100});
  ui.scene.Load();
  ui.Frames(1);
  // Counts are taken after the first frame, which does the initial layout, so that later checks
  // measure only what the test itself changes.
  const auto layouts = group.LayoutCount();
  const auto fits = ui.fitter->FitCount();
  ui.Frames(10);
  EXPECT_EQ(group.LayoutCount(), layouts) << "nothing changed";
  EXPECT_EQ(ui.fitter->FitCount(), fits);

  children[1]->GetObject().SetActive(false);
  ui.Frames(1);
  // Exactly one more layout: the change in activity costs a single pass, and the inactive child no
  // longer takes up a row.
  EXPECT_EQ(group.LayoutCount(), layouts + 1);
  EXPECT_FLOAT_EQ(ui.content->Height(), 200);
  EXPECT_EQ(ui.Inset(*children[2]), (Vector2{0, 100})) << "the third row moves up into the gap";

  children[1]->GetObject().SetActive(true);
  // Two changes are made before one frame runs, and one frame is enough to settle both: 50 + 100 +
  // 100 = 250.
  children[0]->SetHeight(50);
  ui.Frames(1);
  EXPECT_FLOAT_EQ(ui.content->Height(), 250);
  EXPECT_EQ(ui.Inset(*children[1]), (Vector2{0, 50}));
  EXPECT_EQ(ui.Inset(*children[2]), (Vector2{0, 150}));

  const auto settled = group.LayoutCount();
  ui.Frames(5);
  EXPECT_EQ(group.LayoutCount(), settled);

  group.SetSpacing(10);
  ui.Frames(1);
  // Three rows have two gaps, so a spacing of 10 adds 20 to the earlier 250.
  EXPECT_FLOAT_EQ(ui.content->Height(), 270) << "a changed setting lays out and fits again";
}

TEST(LayoutPass, AChildInstantiatedDuringTheFrameIsLaidOutBeforeTheFrameEnds) {
  ListScene ui;
  ui.content->GetObject().AddComponent<VerticalLayoutGroup>();
  ui.AddChildren(2, {300, 100});
  const engine::Template row("Row", [](engine::SceneObject& root) {
    UIBuilder::AddRect(root, RectLayout::Centered({300, 120}));
  });
  ui.scene.Load();
  ui.Frames(1);
  // The baseline must hold before the row is added, or the 320 below would prove nothing: 200 +
  // 120 from the new row.
  ASSERT_FLOAT_EQ(ui.content->Height(), 200);
  // As a shop fills its list in OnFrame and reads the sizes at the end of the frame.
  engine::SceneObject& added = ui.scene.Instantiate(row, &ui.content->GetObject());
  ui.ui->Render(ui.scene);  // the pass the frame runs after OnFrame and the routines
  EXPECT_FLOAT_EQ(ui.content->Height(), 320);
  EXPECT_EQ(ui.Inset(*added.GetComponent<RectTransform>()), (Vector2{0, 200}));
}

TEST(LayoutPass, NestedListsSizeFromTheInnermostOut) {
  ListScene ui;
  ui.content->GetObject().AddComponent<VerticalLayoutGroup>();
  // A section: a header row and an inner list of its own, sized by its own fitter.
  RectTransform& header = UIBuilder::CreateRect(ui.content->GetObject(), "Header", RectLayout::Centered({300, 80}));
  // Starts with no height. If the outer list were laid out before the section had been fitted, it
  // would count 0 for it and end at 80 instead of 210.
  RectTransform& section = UIBuilder::CreateRect(ui.content->GetObject(), "Section", RectLayout::Centered({300, 0}));
  section.GetObject().AddComponent<VerticalLayoutGroup>().SetSpacing(5);
  section.GetObject().AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 3; ++i) UIBuilder::CreateRect(section.GetObject(), "Item", RectLayout::Centered({300, 40}));
  ui.scene.Load();
  ui.Frames(1);
  // Three items of 40 with two gaps of 5 make 130; the outer content then adds the 80 of the
  // header.
  EXPECT_FLOAT_EQ(section.Height(), 130);
  EXPECT_FLOAT_EQ(ui.content->Height(), 210);
  EXPECT_EQ(ui.Inset(section), (Vector2{0, 80}));
  EXPECT_FLOAT_EQ(header.Width(), 1080);
}

}  // namespace
