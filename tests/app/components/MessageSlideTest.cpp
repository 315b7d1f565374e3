// The tutorial's closing message crosses the screen once fired: in from the right, a moment in its
// place, out past the left edge, then hidden; fired again, it comes back the same way.
#include "app/components/MessageSlide.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "support/UIScene.h"

namespace {

// With the message resting at x 30, the travel puts its start at 1110 and its end at -1050; the
// whole passage lasts 0.5 + 2 + 0.5 = 3 s.
constexpr float SLIDE = 0.5f;
constexpr float HOLD = 2.0f;
constexpr float TRAVEL = 1080.0f;
constexpr int FPS = 60;

struct Message : testing_support::UIScene {
  Message() {
    app::MessageSlide::FillController(controller, "Slide", SLIDE, HOLD);
    label = &engine::UIBuilder::CreateLabel(Root(), "Finished",
                                            engine::RectLayout::At({0.5f, 0.5f}, {30.0f, 200.0f}, {900.0f, 160.0f}),
                                            "Well done!", 56.0f);
    engine::SceneObject& object = label->GetObject();
    animator = &object.AddComponent<engine::Animator>();
    animator->SetController(&controller);
    auto& slide = object.AddComponent<app::MessageSlide>();
    slide.m_animator = animator;
    slide.m_rect = object.GetComponent<engine::RectTransform>();
    slide.m_label = label;
    slide.m_travel = TRAVEL;
    rect = object.GetComponent<engine::RectTransform>();
    Frames(1);
  }
  float X() const { return rect->AnchoredPosition().x; }
  // Adding a half rounds to the nearest frame, so a product just under a whole number does not
  // lose one: 0.25 s gives 15 frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * FPS + 0.5f)); }

  engine::AnimatorController controller{"FinishedTutorial"};
  engine::Label* label = nullptr;
  engine::Animator* animator = nullptr;
  engine::RectTransform* rect = nullptr;
};

TEST(MessageSlide, SlidesInStaysSlidesOutAndIsHiddenThenComesBackWhenFiredAgain) {
  Message message;
  EXPECT_FLOAT_EQ(message.X(), 30.0f) << "unfired, it stays where it was authored";

  // The second round starts with the message hidden at -1050, so it shows that firing again
  // restarts the whole passage.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    message.label->SetEnabled(true);  // as the tutorial's display shows it before firing
    message.animator->SetTrigger("Slide");
    // Two frames into the slide the message must still be beyond 894, four fifths of the travel.
    message.Frames(2);
    EXPECT_GT(message.X(), 30.0f + TRAVEL * 0.8f) << "it starts off the right edge";
    message.Seconds(SLIDE * 0.5f);
    EXPECT_GT(message.X(), 30.0f);
    EXPECT_LT(message.X(), 30.0f + TRAVEL * 0.5f) << "easing in: past half way at half time";
    // This adds 75 frames, 92 in all or about 1.53 s, which falls inside the hold from 0.5 s to
    // 2.5 s.
    message.Seconds(SLIDE * 0.5f + HOLD * 0.5f);
    EXPECT_FLOAT_EQ(message.X(), 30.0f) << "in its place while it holds";
    EXPECT_TRUE(message.label->IsEnabled());
    // Frame 167, about 2.78 s, is midway through the slide out.
    message.Seconds(HOLD * 0.5f + SLIDE * 0.5f);
    EXPECT_LT(message.X(), 30.0f);
    EXPECT_TRUE(message.label->IsEnabled()) << "still on its way out";
    // Another 30 frames pass the 3 s end, so the position can be compared with its exact final
    // value.
    message.Seconds(SLIDE);
    EXPECT_FLOAT_EQ(message.X(), 30.0f - TRAVEL) << "gone past the left edge";
    EXPECT_FALSE(message.label->IsEnabled()) << "and hidden for the rest of the run";
  }
}

}  // namespace
