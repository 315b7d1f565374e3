/*
 * Checks that a slider keeps its value within its range, shows it through the fill, announces real
 * changes only and follows the pointer. SliderScene builds one slider, reads the fill's right
 * anchor as the visible value and records what the change event reports. Values are set by code in
 * the first two tests and by scripted touches in the last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/support/UIScene.h"

using engine::RectLayout;
using engine::Slider;
using engine::UIBuilder;
using engine::Vector2;
using testing_support::UIScene;

namespace {

// A slider 800 units wide in the middle of the reference screen: screen x 140 to 940.
struct SliderScene : UIScene {
  SliderScene() {
    slider = &UIBuilder::CreateSlider(Root(), "Gauge", RectLayout::Centered({800, 60}));
    scene.Load();
  }
  void Heard(float value) { heard.push_back(value); }
  float FillEnd() const { return slider->m_fillRect->AnchorMax().x; }
  Slider* slider = nullptr;
  std::vector<float> heard;
};

// With whole numbers on, 12.6 becomes 13, which is (13 - 10) / 10 = 0.3 of the range. An empty
// range such as 5 to 5 must give 0 instead of dividing by zero.
TEST(Slider, KeepsItsValueInRangeAndTheFillFollowsTheNormalizedValue) {
  struct Case {
    float min;
    float max;
    bool whole;
    float set;
    float value;
    float normalized;
  };
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1, 1},      {0, 1, false, -2, 0, 0},
      {10, 20, false, 15, 15, 0.5f},      {10, 20, true, 12.6f, 13, 0.3f}, {5, 5, false, 9, 5, 0},
  };
  for (const Case& test : cases) {
    SliderScene ui;
    ui.slider->SetRange(test.min, test.max);
    // Set before SetValue, so that the new value is rounded.
    ui.slider->m_wholeNumbers = test.whole;
    ui.slider->SetValue(test.set);
    EXPECT_FLOAT_EQ(ui.slider->Value(), test.value) << test.set << " in " << test.min << ".." << test.max;
    EXPECT_FLOAT_EQ(ui.slider->NormalizedValue(), test.normalized) << test.set;
    EXPECT_FLOAT_EQ(ui.FillEnd(), test.normalized) << test.set;
  }
}

TEST(Slider, AnnouncesOnlyChangesOfItsValue) {
  SliderScene ui;
  ui.slider->OnValueChanged.Subscribe<&SliderScene::Heard>(&ui);
  ui.slider->SetValue(0.5f);
  ui.slider->SetValue(0.5f);
  // 7 is limited to 1 and announced as 1. The next call sets 1 again and stays silent, so two
  // values are heard from four calls.
  ui.slider->SetValue(7);
  ui.slider->SetValue(1);
  // The heard list is destroyed before the scene in the base class, so the listener is removed
  // while the list still exists.
  ui.slider->OnValueChanged.Unsubscribe<&SliderScene::Heard>(&ui);
  EXPECT_EQ(ui.heard, (std::vector<float>{0.5f, 1}));
}

TEST(Slider, APressAndADragSetTheValueFromThePointerUnlessItIsNotInteractable) {
  SliderScene ui;
  // The track starts at x 140 and is 800 wide: (340 - 140) / 800 = 0.25, and 740 gives 0.75.
  ui.script->TouchBegin(0, {340, 960}, 1);
  ui.script->TouchMove(0, {740, 960}, 2);
  ui.script->TouchMove(0, {2000, 960}, 3);
  ui.script->TouchEnd(0, {2000, 960}, 4);
  ui.Frames(1);
  EXPECT_FLOAT_EQ(ui.slider->Value(), 0.25f) << "the press sets the value where it lands";
  ui.Frames(1);
  EXPECT_FLOAT_EQ(ui.slider->Value(), 0.75f);
  ui.Frames(2);
  EXPECT_FLOAT_EQ(ui.slider->Value(), 1) << "past the end: the maximum";

  ui.slider->m_interactable = false;
  // This is the left end of the track, where a slider that reacted would drop to 0.
  ui.script->Tap({140, 960});
  ui.Frames(3);
  EXPECT_FLOAT_EQ(ui.slider->Value(), 1);
}

}  // namespace
