/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle, first in canvas
 * units and then in screen pixels. Each test builds its widgets under the root of a UIScene, loads
 * the scene and then reads the rectangles back, so the expected numbers cover the whole path from
 * layout through parent and canvas to the screen. The resolution tests also compare
 * ResolutionCount, which shows that a rectangle is worked out when it is read after a change and
 * kept otherwise. Canvas y grows upwards and screen y downwards, so the same widget has different
 * y values in the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UIScene.h"

using engine::Rect;
using engine::RectLayout;
using engine::RectTransform;
using engine::UIBuilder;
using engine::Vector2;
using testing_support::UIScene;

namespace {

// The tolerance covers expected values rounded to three decimals, such as 453.333 for 340 * 4 / 3.
// The callers loop over many cases, so what has to name the case or a failure could not be traced
// to its row.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  constexpr float TOLERANCE = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, TOLERANCE) << what;
  EXPECT_NEAR(actual.y, expected.y, TOLERANCE) << what;
  EXPECT_NEAR(actual.width, expected.width, TOLERANCE) << what;
  EXPECT_NEAR(actual.height, expected.height, TOLERANCE) << what;
}

// The layouts of the table, in canvas units of the 1080x1920 reference.
const RectLayout TOP_CENTRED = RectLayout::At({0.5f, 1.0f}, {0.0f, -40.0f}, {400.0f, 100.0f});
// The anchor and the resulting pivot are both the bottom-left corner, so offset and size are
// already the canvas rectangle {20, 30, 200, 50}.
const RectLayout BOTTOM_LEFT = RectLayout::At({0.0f, 0.0f}, {20.0f, 30.0f}, {200.0f, 50.0f});
// The braces hold anchor min, anchor max, pivot, anchored position and size delta, in that order.
// Between stretched anchors the size delta is added to the parent's size: 1080 - 100 = 980 wide
// and 1920 - 200 = 1720 high. The centred pivot splits the difference into margins of 50 and 100.
const RectLayout INSET = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-100.0f, -200.0f}};
// Anchored to the middle of the right edge, pivot at its own bottom-left corner.
const RectLayout RIGHT_EDGE_PIVOT_CORNER = {{1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {-300.0f, 0.0f}, {200.0f, 100.0f}};
// Only the height is fixed. The width follows the parent, and the bottom edge lies at 1920 - 150 =
// 1770.
const RectLayout TOP_BAR = RectLayout::TopStretch(150.0f);

// Rows with the same layout repeat the same canvasRect whatever the screen is; only screenRect
// varies with it.
struct LayoutCase {
  const char* name;
  Vector2 screen;
  RectLayout layout;
  Rect canvasRect;  // canvas units, y up
  // Found as bar + canvas x * scale and bar + (1920 - canvas top) * scale. For the top centred
  // widget in landscape this gives 656.25 + 340 * 0.5625 = 847.5 and (1920 - 1880) * 0.5625 =
  // 22.5.
  Rect screenRect;  // pixels, y down
};

// 1080x1920 maps one to one; 540x960 halves; 1440x2560 scales by 4/3; a landscape 1920x1080 window
// scales by 0.5625 and centres the canvas between bars 656.25 px wide; a taller 1080x2400 phone keeps
// the scale 1 with bars of 240 px above and below.
const LayoutCase LAYOUT_CASES[] = {
    {"top centred, reference", {1080, 1920}, TOP_CENTRED, {340, 1780, 400, 100}, {340, 40, 400, 100}},
    {"top centred, half", {540, 960}, TOP_CENTRED, {340, 1780, 400, 100}, {170, 20, 200, 50}},
    {"top centred, large", {1440, 2560}, TOP_CENTRED, {340, 1780, 400, 100}, {453.333f, 53.333f, 533.333f, 133.333f}},
    {"top centred, landscape", {1920, 1080}, TOP_CENTRED, {340, 1780, 400, 100}, {847.5f, 22.5f, 225, 56.25f}},
    {"top centred, tall", {1080, 2400}, TOP_CENTRED, {340, 1780, 400, 100}, {340, 280, 400, 100}},
    {"bottom left, reference", {1080, 1920}, BOTTOM_LEFT, {20, 30, 200, 50}, {20, 1840, 200, 50}},
    {"bottom left, half", {540, 960}, BOTTOM_LEFT, {20, 30, 200, 50}, {10, 920, 100, 25}},
    {"bottom left, large", {1440, 2560}, BOTTOM_LEFT, {20, 30, 200, 50}, {26.667f, 2453.333f, 266.667f, 66.667f}},
    {"bottom left, landscape", {1920, 1080}, BOTTOM_LEFT, {20, 30, 200, 50}, {667.5f, 1035, 112.5f, 28.125f}},
    {"inset stretch, reference", {1080, 1920}, INSET, {50, 100, 980, 1720}, {50, 100, 980, 1720}},
    {"inset stretch, half", {540, 960}, INSET, {50, 100, 980, 1720}, {25, 50, 490, 860}},
    {"inset stretch, large", {1440, 2560}, INSET, {50, 100, 980, 1720}, {66.667f, 133.333f, 1306.667f, 2293.333f}},
    {"inset stretch, landscape", {1920, 1080}, INSET, {50, 100, 980, 1720}, {684.375f, 56.25f, 551.25f, 967.5f}},
    {"pivot off the anchor, reference", {1080, 1920}, RIGHT_EDGE_PIVOT_CORNER, {780, 960, 200, 100}, {780, 860, 200, 100}},
    {"pivot off the anchor, half", {540, 960}, RIGHT_EDGE_PIVOT_CORNER, {780, 960, 200, 100}, {390, 430, 100, 50}},
    {"pivot off the anchor, large", {1440, 2560}, RIGHT_EDGE_PIVOT_CORNER, {780, 960, 200, 100}, {1040, 1146.667f, 266.667f, 133.333f}},
    {"pivot off the anchor, landscape", {1920, 1080}, RIGHT_EDGE_PIVOT_CORNER, {780, 960, 200, 100}, {1095, 483.75f, 112.5f, 56.25f}},
    {"top bar, reference", {1080, 1920}, TOP_BAR, {0, 1770, 1080, 150}, {0, 0, 1080, 150}},
    {"top bar, landscape", {1920, 1080}, TOP_BAR, {0, 1770, 1080, 150}, {656.25f, 0, 607.5f, 84.375f}},
};

// For the top centred widget the anchor point is (540, 1920) and the offset moves it to (540,
// 1880). The pivot (0.5, 1) puts the middle of the top edge there, so the rectangle starts at 540
// - 200 = 340 and 1880 - 100 = 1780.
TEST(RectTransformLayout, AnchorsAndPivotsResolveToTheirRectanglesAtEveryScreenSize) {
  for (const LayoutCase& test : LAYOUT_CASES) {
    UIScene ui(test.screen);
    RectTransform& rect = UIBuilder::CreateRect(ui.Root(), "Widget", test.layout);
    ui.scene.Load();
    ExpectRect(rect.Rect(), test.canvasRect, std::string(test.name) + " (canvas)");
    ExpectRect(rect.ScreenRect(), test.screenRect, std::string(test.name) + " (screen)");
  }
}

// The scale is the smaller of width / 1080 and height / 1920, so the canvas is never cut off. For
// 1920x1080 that is 0.5625 rather than 1.78, and the canvas takes 1080 * 0.5625 = 607.5 pixels of
// the width.
TEST(RectTransformLayout, TheCanvasFitsInsideTheScreenAndMapsPointsBothWays) {
  struct Case {
    Vector2 screen;
    Rect canvasOnScreen;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}, 1.0f},
      {{540, 960}, {0, 0, 540, 960}, 0.5f},
      {{1920, 1080}, {656.25f, 0, 607.5f, 1080}, 0.5625f},
      {{1080, 2400}, {0, 240, 1080, 1920}, 1.0f},
  };
  for (const Case& test : cases) {
    UIScene ui(test.screen);
    ui.scene.Load();
    const std::string what = std::to_string(test.screen.x) + "x" + std::to_string(test.screen.y);
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), test.scale) << what;
    ExpectRect(ui.canvas->ScreenRect(), test.canvasOnScreen, what);
    // The canvas's top-left corner is the screen rectangle's corner, its bottom-left is canvas (0, 0).
    const Vector2 bottomLeft = ui.canvas->CanvasToScreen(Vector2{0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, test.canvasOnScreen.x) << what;
    // Canvas y 0 is the lower edge, which is the largest y on a screen that counts downwards.
    EXPECT_FLOAT_EQ(bottomLeft.y, test.canvasOnScreen.YMax()) << what;
    // Going there and back must return the same point, bars and flipped y included. The small
    // tolerance allows for float rounding at scales such as 0.5625.
    const Vector2 back = ui.canvas->ScreenToCanvas(ui.canvas->CanvasToScreen(Vector2{123, 456}));
    EXPECT_NEAR(back.x, 123, 0.001f) << what;
    EXPECT_NEAR(back.y, 456, 0.001f) << what;
  }
}

TEST(RectTransformLayout, AChangedScreenSizeMovesWidgetsOnScreenWithoutResolvingThemAgain) {
  UIScene ui;
  RectTransform& rect = UIBuilder::CreateRect(ui.Root(), "Widget", TOP_CENTRED);
  ui.scene.Load();
  ExpectRect(rect.ScreenRect(), {340, 40, 400, 100}, "before");
  // Taken after the first read, so the rectangle is already resolved and a further resolution
  // would show as a higher count.
  const auto resolutions = rect.ResolutionCount();
  ui.ui->SetScreenSize({540, 960});
  ExpectRect(rect.ScreenRect(), {170, 20, 200, 50}, "after");
  EXPECT_EQ(rect.ResolutionCount(), resolutions) << "canvas units do not depend on the screen";
}

TEST(RectTransformLayout, ChildrenResolveInsideTheirParent) {
  UIScene ui;
  RectTransform& panel = UIBuilder::CreateRect(ui.Root(), "Panel", TOP_CENTRED);
  // The panel covers {340, 1780, 400, 100}, so a margin of 10 on each side leaves {350, 1790, 380,
  // 80}.
  RectTransform& inner = UIBuilder::CreateRect(panel.GetObject(), "Inner", RectLayout::Stretch(10));
  // The panel's top-right corner is (740, 1880). The offset moves the child's own top-right corner
  // to (735, 1875), and its size of 20 brings the origin to (715, 1855).
  RectTransform& corner = UIBuilder::CreateRect(panel.GetObject(), "Corner", RectLayout::At({1, 1}, {-5, -5}, {20, 20}));
  ui.scene.Load();
  ExpectRect(inner.Rect(), {350, 1790, 380, 80}, "inner");
  ExpectRect(corner.Rect(), {715, 1855, 20, 20}, "corner");
  EXPECT_FLOAT_EQ(inner.Width(), 380);
  EXPECT_FLOAT_EQ(inner.Height(), 80);
  // Contains takes screen pixels. The inner rectangle covers x 350 to 730 and y 50 to 130 there,
  // so this point lies on its top edge, which counts as inside.
  EXPECT_TRUE(inner.Contains({360, 50}));
  EXPECT_FALSE(inner.Contains({345, 50})) << "in the panel's margin";
  EXPECT_EQ(inner.ParentRect(), &panel);
  EXPECT_EQ(inner.GetCanvas(), ui.canvas);
}

TEST(RectTransformResolution, HappensOnceAfterAChangeAndNeverPerFrame) {
  UIScene ui;
  RectTransform& panel = UIBuilder::CreateRect(ui.Root(), "Panel", TOP_CENTRED);
  RectTransform& child = UIBuilder::CreateRect(panel.GetObject(), "Child", RectLayout::Stretch(10));
  RectTransform& other = UIBuilder::CreateRect(ui.Root(), "Other", BOTTOM_LEFT);
  ui.scene.Load();
  ui.Frames(2);
  (void)child.Rect();
  (void)other.Rect();
  // The reads above bring every widget up to date first, so the counts start from a settled state.
  const auto panelCount = panel.ResolutionCount();
  const auto childCount = child.ResolutionCount();
  const auto otherCount = other.ResolutionCount();

  ui.Frames(10);
  for (int i = 0; i < 5; ++i) {
    (void)child.ScreenRect();
    (void)other.Rect();
  }
  EXPECT_EQ(panel.ResolutionCount(), panelCount) << "nothing changed";
  EXPECT_EQ(child.ResolutionCount(), childCount);
  EXPECT_EQ(other.ResolutionCount(), otherCount);

  panel.SetAnchoredPosition({0, -100});
  panel.SetAnchoredPosition({0, -140});  // two changes, one resolution when read
  // The panel's top is now at 1920 - 140 = 1780 and its bottom at 1680, so the child starts at
  // 1690. This read is what resolves both panel and child.
  ExpectRect(child.Rect(), {350, 1690, 380, 80}, "the child follows its parent");
  (void)child.Rect();
  EXPECT_EQ(panel.ResolutionCount(), panelCount + 1);
  EXPECT_EQ(child.ResolutionCount(), childCount + 1);
  EXPECT_EQ(other.ResolutionCount(), otherCount) << "outside the changed subtree";

  panel.SetAnchoredPosition({0, -140});  // the same value: no change
  (void)child.Rect();
  EXPECT_EQ(child.ResolutionCount(), childCount + 1);
}

// Each row changes one property of the panel and looks only at the child, so a setter that failed
// to mark its children as changed would leave the old rectangle here. For anchor min {0, 1} the
// anchors span 540 units, the panel is 540 + 400 = 940 wide around x 270 and starts at -200, and
// the child starts at -190 with a width of 920.
TEST(RectTransformResolution, EverySetterMovesTheSubtree) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(RectTransform&);
    Rect child;  // of a child that stretches over the panel, inset 10
  };
  const Case cases[] = {
      {"anchored position", [](RectTransform& r) { r.SetAnchoredPosition({100, -40}); }, {450, 1790, 380, 80}},
      {"size delta", [](RectTransform& r) { r.SetSizeDelta({200, 300}); }, {450, 1590, 180, 280}},
      {"pivot", [](RectTransform& r) { r.SetPivot({0, 1}); }, {550, 1790, 380, 80}},
      {"anchor min", [](RectTransform& r) { r.SetAnchorMin({0, 1}); }, {-190, 1790, 920, 80}},
      {"anchor max", [](RectTransform& r) { r.SetAnchorMax({1, 1}); }, {350, 1790, 920, 80}},
      {"width", [](RectTransform& r) { r.SetWidth(600); }, {250, 1790, 580, 80}},
      {"height", [](RectTransform& r) { r.SetHeight(300); }, {350, 1590, 380, 280}},
  };
  for (const Case& test : cases) {
    UIScene ui;
    RectTransform& panel = UIBuilder::CreateRect(ui.Root(), "Panel", TOP_CENTRED);
    RectTransform& child = UIBuilder::CreateRect(panel.GetObject(), "Child", RectLayout::Stretch(10));
    ui.scene.Load();
    (void)child.Rect();
    // The child was read just before, so a resolved rectangle exists that this change has to make
    // stale.
    test.change(panel);
    ExpectRect(child.Rect(), test.child, test.name);
  }
}

TEST(RectTransformResolution, AReparentedObjectResolvesInsideItsNewParent) {
  UIScene ui;
  RectTransform& left = UIBuilder::CreateRect(ui.Root(), "Left", RectLayout::At({0, 0}, {0, 0}, {500, 500}));
  RectTransform& right = UIBuilder::CreateRect(ui.Root(), "Right", RectLayout::At({1, 0}, {0, 0}, {500, 500}));
  RectTransform& item = UIBuilder::CreateRect(left.GetObject(), "Item", RectLayout::Stretch(50));
  ui.scene.Load();
  ExpectRect(item.Rect(), {50, 50, 400, 400}, "under the left panel");
  // The item keeps its margin of 50 and takes it from the new parent. The right panel starts at
  // 1080 - 500 = 580, so the item starts at 630.
  item.GetObject().SetParent(&right.GetObject(), false);
  ExpectRect(item.Rect(), {630, 50, 400, 400}, "under the right panel");
}

}  // namespace
