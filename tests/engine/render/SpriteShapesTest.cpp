/*
 * Rasterises sprites into a square of coverage bytes and samples it at points given as fractions
 * of the side. Shapes are first drawn one at a time, then layered with a cut between them to show
 * that order matters. The same layered sprite then goes into two sets, to check lookup by key and
 * the stamps that tell sets apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/SpriteShapes.h"

namespace {

using engine::SpriteShapes;
using Shape = SpriteShapes::Shape;
using Kind = Shape::Kind;

constexpr int SIZE = 40;

// Both coordinates must be at least 0 and below 1. The row is truncated before it is multiplied by
// the width: 0.5, 0.12 gives row 4, column 20, index 180.
std::uint8_t At(const std::vector<std::uint8_t>& coverage, float x, float y) {
  return coverage[static_cast<std::size_t>(y * SIZE) * SIZE + static_cast<std::size_t>(x * SIZE)];
}

// Each kind of shape covers the pixels inside it fully and leaves those outside empty, wherever
// it lies in the square (y grows downwards).
TEST(SpriteShapes, EachShapeCoversWhatIsInsideIt) {
  struct Case {
    const char* what;
    Shape shape;
    float inX, inY, outX, outY;
  };
  // The ring's inner point lies 0.35 from the centre, on the radius itself. The stroke's lies
  // about 0.07 before its start, where only the round end reaches.
  const Case cases[] = {
      {"a disc", {Kind::DISC, false, {0.3f, 0.3f, 0.2f}}, 0.3f, 0.3f, 0.7f, 0.7f},
      {"a ring", {Kind::RING, false, {0.5f, 0.5f, 0.35f, 0.1f}}, 0.85f, 0.5f, 0.5f, 0.5f},
      {"a box given by any two corners", {Kind::BOX, false, {0.9f, 0.9f, 0.6f, 0.2f}}, 0.75f, 0.8f, 0.3f, 0.8f},
      {"a triangle, clockwise", {Kind::POLYGON, false, {0.1f, 0.9f, 0.5f, 0.1f, 0.9f, 0.9f}}, 0.5f, 0.7f, 0.1f, 0.1f},
      {"a triangle, the other way", {Kind::POLYGON, false, {0.9f, 0.9f, 0.5f, 0.1f, 0.1f, 0.9f}}, 0.5f, 0.7f, 0.9f, 0.1f},
      {"a stroke with round ends", {Kind::STROKE, false, {0.2f, 0.2f, 0.8f, 0.8f, 0.2f}}, 0.15f, 0.15f, 0.8f, 0.2f},
  };
  std::vector<std::uint8_t> coverage;
  for (const Case& c : cases) {
    // The buffer is reused, so a call must clear what the last one left: the stroke's outside
    // point, 0.8, 0.2, lies within the earlier box.
    SpriteShapes::Rasterise({"test", {c.shape}}, SIZE, coverage);
    ASSERT_EQ(coverage.size(), static_cast<std::size_t>(SIZE * SIZE));
    EXPECT_EQ(At(coverage, c.inX, c.inY), 255) << c.what;
    EXPECT_EQ(At(coverage, c.outX, c.outY), 0) << c.what;
  }
}

// Shapes apply in order: a cut clears what came before it, not what comes after; edges are
// partly covered; a shape short of values draws nothing.
TEST(SpriteShapes, CutsClearEarlierShapesAndEdgesAreSmooth) {
  // The cut leaves a band between radii 0.25 and 0.45: a point 0.14 from the centre is cleared,
  // one 0.38 away stays. The last disc has one value where a disc takes three.
  const SpriteShapes::Sprite ring{"ring", {{Kind::DISC, false, {0.5f, 0.5f, 0.45f}},
                                           {Kind::DISC, true, {0.5f, 0.5f, 0.25f}},
                                           {Kind::BOX, false, {0.45f, 0.45f, 0.55f, 0.55f}},
                                           {Kind::DISC, false, {0.1f}}}};
  std::vector<std::uint8_t> coverage;
  SpriteShapes::Rasterise(ring, SIZE, coverage);
  EXPECT_EQ(At(coverage, 0.5f, 0.5f), 255) << "the box drawn after the cut";
  EXPECT_EQ(At(coverage, 0.36f, 0.5f), 0) << "cut out";
  EXPECT_EQ(At(coverage, 0.5f, 0.12f), 255) << "the ring left";
  EXPECT_EQ(At(coverage, 0.02f, 0.02f), 0) << "the short disc draws nothing";
  int partly = 0;
  for (std::uint8_t value : coverage) partly += value > 0 && value < 255 ? 1 : 0;
  EXPECT_GT(partly, 20) << "antialiased edges";

  const SpriteShapes sprites({ring});
  EXPECT_EQ(sprites.Find("ring"), &sprites.Sprites()[0]);
  EXPECT_EQ(sprites.Find("none"), nullptr);
  // Both sets hold the same sprite, so the stamp identifies the set and not its contents.
  EXPECT_NE(SpriteShapes({ring}).Stamp(), sprites.Stamp()) << "every set is told apart";
}

}  // namespace
