/*
 * Evaluates curves built from a few keys at chosen times and compares them with values that can be
 * worked out by hand. It covers straight, smooth and free tangents, times outside the keys, curves
 * with no key or one value, and keys added out of order.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

using Curve = engine::AnimationCurve;
using Mode = engine::AnimationCurve::TangentMode;

namespace {

TEST(AnimationCurve, LinearKeysInterpolateStraightAndHoldOutside) {
  const Curve curve = Curve::Linear(0.0f, 1.0f, 10.0f, 3.0f);
  // Between the keys the value is 1 + 2 * t / 10, so 2.5 gives 1.5. Before 0 and after 10 the
  // nearest key's value holds.
  const struct {
    float time;
    float value;
  } cases[] = {{-5, 1}, {0, 1}, {2.5f, 1.5f}, {5, 2}, {10, 3}, {60, 3}};
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "t=" << c.time;
}

TEST(AnimationCurve, SmoothKeysPassThroughTheKeysWithAMeanSlope) {
  const Curve curve({{0, 0, 0, 0, Mode::SMOOTH}, {1, 1, 0, 0, Mode::SMOOTH}, {2, 0, 0, 0, Mode::SMOOTH}});
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
  // The middle key's slope is the mean of +1 and -1, so the curve is flat there and symmetric.
  EXPECT_NEAR(curve.Evaluate(0.9f), curve.Evaluate(1.1f), 1e-5f);
  EXPECT_GT(curve.Evaluate(0.5f), 0.5f) << "above the straight line on the way up";
}

TEST(AnimationCurve, FreeTangentsAndEdgeCases) {
  const Curve flat({{0, 0, 0, 0, Mode::FREE}, {1, 1, 0, 0, Mode::FREE}});
  EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-5f) << "flat ends give a symmetric ease";
  // With flat ends the cubic is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-5f);
  EXPECT_EQ(Curve().Evaluate(3.0f), 0.0f) << "an empty curve is 0";
  EXPECT_EQ(Curve::Constant(4.0f).Evaluate(-1.0f), 4.0f);
  Curve added;
  added.AddKey({2, 20, 0, 0, Mode::LINEAR});
  added.AddKey({1, 10, 0, 0, Mode::LINEAR});
  EXPECT_NEAR(added.Evaluate(1.5f), 15.0f, 1e-4f) << "keys are kept sorted";
}

}  // namespace
