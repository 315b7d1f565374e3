/*
 * Checks two helpers on a scroll view that compare the content's height with the viewport's. One
 * sets the content's vertical anchors and pivot, the other switches vertical scrolling on or off.
 * Start builds and loads the scene but plays no frame, because the helpers act during a frame and
 * the tests look at the state before and after it. Both work again when the scroll view is shown,
 * and AdaptPivot asks for the placement alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/shop/ScrollViewDynamicContentPivot.h"
#include "game/ui/shop/ScrollViewElasticityRestrictor.h"

namespace game {
namespace {

// The height at which the behaviour changes: content of 800 still counts as fitting, 801 does not.
constexpr float VIEWPORT_HEIGHT = 800.0f;

// A canvas with a scroll view whose viewport is 800 units tall, both helpers on the scroll view.
// The content starts with anchors and pivot that neither helper would choose, so each change shows.
class ScrollViewHelpersTest : public ::testing::Test {
protected:
  void Start(float contentHeight) {
    scene = std::make_unique<engine::Scene>();
    engine::SceneObject& canvas = scene->CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    scrollObject = &scene->CreateObject("ScrollView", &canvas);
    scrollObject->AddComponent<engine::RectTransform>();
    scroll = &scrollObject->AddComponent<engine::ScrollRect>();
    engine::SceneObject& viewportObject = scene->CreateObject("Viewport", scrollObject);
    viewport = &viewportObject.AddComponent<engine::RectTransform>();
    viewport->SetHeight(VIEWPORT_HEIGHT);
    content = &scene->CreateObject("Content", &viewportObject).AddComponent<engine::RectTransform>();
    // The y values are 0.25, while the helpers choose 0.5 or 1. The x values differ from one
    // another, so Placement can tell if a helper touched the horizontal side.
    content->SetAnchorMin({0.0f, 0.25f});
    content->SetAnchorMax({1.0f, 0.25f});
    content->SetPivot({0.3f, 0.25f});
    content->SetHeight(contentHeight);
    scroll->m_content = content;
    scroll->m_viewport = viewport;
    // Content of 200 starts with scrolling on and must lose it; content of 5000 starts with it off
    // and must gain it.
    scroll->m_vertical = contentHeight <= VIEWPORT_HEIGHT;  // the opposite of what the restrictor will decide
    pivot = &scrollObject->AddComponent<ScrollViewDynamicContentPivot>();
    pivot->m_contentTransform = content;
    pivot->m_viewportTransform = viewport;
    restrictor = &scrollObject->AddComponent<ScrollViewElasticityRestrictor>();
    restrictor->m_contentTransform = content;
    restrictor->m_viewportTransform = viewport;
    // The first frame is left to the test, which may first check the untouched state or clear a
    // reference.
    scene->Load();
  }
  // "y of anchor min, anchor max, pivot" as the helpers set them, and whether x was kept.
  std::string Placement() const {
    const bool xKept = content->AnchorMin().x == 0.0f && content->AnchorMax().x == 1.0f && content->Pivot().x == 0.3f;
    // to_string writes six decimals, so "0.500000" is cut to "0.50".
    return std::to_string(content->AnchorMin().y).substr(0, 4) + " " + std::to_string(content->AnchorMax().y).substr(0, 4) +
           " " + std::to_string(content->Pivot().y).substr(0, 4) + (xKept ? "" : " (x changed)");
  }

  std::unique_ptr<engine::Scene> scene;
  engine::SceneObject* scrollObject = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* viewport = nullptr;
  engine::RectTransform* content = nullptr;
  ScrollViewDynamicContentPivot* pivot = nullptr;
  ScrollViewElasticityRestrictor* restrictor = nullptr;
};

TEST_F(ScrollViewHelpersTest, ShortContentIsCentredAndStillAndTallContentIsPinnedToTheTopAndScrolls) {
  // The two middle rows fix the boundary: equal heights are centred and still, and one unit more
  // is enough to pin and scroll.
  const struct {
    const char* what;
    float contentHeight;
    const char* placement;
    bool scrolls;
  } cases[] = {
      {"much shorter", 200.0f, "0.50 0.50 0.50", false},
      {"exactly as tall", VIEWPORT_HEIGHT, "0.50 0.50 0.50", false},
      {"one unit taller", VIEWPORT_HEIGHT + 1.0f, "1.00 1.00 1.00", true},
      {"much taller", 5000.0f, "1.00 1.00 1.00", true},
  };
  for (const auto& c : cases) {
    Start(c.contentHeight);
    EXPECT_EQ(Placement(), "0.25 0.25 0.25") << c.what << ": nothing happens before the frame's layout is done";
    scene->Frame();
    EXPECT_EQ(Placement(), c.placement) << c.what;
    EXPECT_EQ(scroll->m_vertical, c.scrolls) << c.what;
    // Start never hands the scroll view to the restrictor, so it has to find it by itself.
    EXPECT_EQ(restrictor->ObservedScrollRect(), scroll) << c.what;
    EXPECT_EQ(content->Height(), c.contentHeight) << c.what << ": only the placement changes";
  }
}

TEST_F(ScrollViewHelpersTest, BothHelpersCheckAgainEachTimeTheScrollViewIsShownAndThePivotWhenAsked) {
  Start(200.0f);
  scene->Frame();
  // The content now exceeds the viewport, yet a whole frame passes without either helper reacting.
  content->SetHeight(1200.0f);
  scene->Frame();
  EXPECT_EQ(Placement(), "0.50 0.50 0.50") << "a change alone is not noticed";
  // The request takes effect in the next frame and reaches the pivot helper alone, so scrolling is
  // still off although the content is now pinned to the top.
  pivot->AdaptPivot();
  scene->Frame();
  EXPECT_EQ(Placement(), "1.00 1.00 1.00");
  EXPECT_FALSE(scroll->m_vertical);
  // Showing the scroll view again is what makes the restrictor compare 1200 with 800 and allow
  // scrolling.
  scrollObject->SetActive(false);
  scrollObject->SetActive(true);
  scene->Frame();
  EXPECT_TRUE(scroll->m_vertical);
  // Back to the exact boundary, so both helpers must undo what they did for the tall content.
  content->SetHeight(VIEWPORT_HEIGHT);
  scrollObject->SetActive(false);
  scrollObject->SetActive(true);
  scene->Frame();
  EXPECT_EQ(Placement(), "0.50 0.50 0.50");
  EXPECT_FALSE(scroll->m_vertical);
}

TEST_F(ScrollViewHelpersTest, WithoutTheirRectanglesTheHelpersLeaveTheScrollViewAlone) {
  Start(5000.0f);
  // Each helper loses a different rectangle, after the load but before the frame in which it would
  // act. With content of 5000, a helper that went on would pin the content or switch scrolling on.
  pivot->m_viewportTransform.Reset();
  restrictor->m_contentTransform.Reset();
  scene->Frame();
  EXPECT_EQ(Placement(), "0.25 0.25 0.25");
  EXPECT_FALSE(scroll->m_vertical);
}

}  // namespace
}  // namespace game
