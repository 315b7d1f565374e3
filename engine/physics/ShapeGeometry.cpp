/*
 * Decides whether a placed box, sphere or capsule touches an oriented query box. TouchesBox picks
 * the test by kind: two boxes go through a separating-axis test, while spheres and capsules are
 * moved into the query box's space, where their centre or core segment is measured against an
 * axis-aligned box. Each test allows TOUCH_TOLERANCE on top of the sizes.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

using Axes = std::array<Vector3, 3>;

Axes AxesOf(const Quaternion& rotation) {
  return {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
}

// Separating-axis test of two oriented boxes (15 axes); parallel edges are handled by the small
// bias on the absolute rotation terms.
bool BoxesTouch(const Vector3& centreA, const Axes& axesA, const Vector3& halfA, const Vector3& centreB,
                const Axes& axesB, const Vector3& halfB) {
  // The cross product of parallel edges is almost zero, leaving both sides of the test near zero;
  // the bias keeps rounding from reporting a gap there.
  constexpr float PARALLEL_BIAS = 1e-6f;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(axesA[i], axesB[j]);
      absR[i][j] = std::fabs(r[i][j]) + PARALLEL_BIAS;
    }
  }
  const Vector3 d = centreB - centreA;
  const float t[3] = {Vector3::Dot(d, axesA[0]), Vector3::Dot(d, axesA[1]), Vector3::Dot(d, axesA[2])};
  const float a[3] = {halfA.x, halfA.y, halfA.z};
  const float b[3] = {halfB.x, halfB.y, halfB.z};
  const float slack = ShapeGeometry::TOUCH_TOLERANCE;

  for (int i = 0; i < 3; ++i) {
    const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    // With unrotated boxes of half size 1 and 0.5, centres 1.5 apart on x touch, as the limit is
    // about 1.50001; at 1.6 this axis separates them.
    if (std::fabs(t[i]) > a[i] + rb + slack) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + b[j] + slack) return false;
  }
  // Face axes alone miss boxes that are apart only edge to edge, so each edge of A is crossed with
  // each edge of B. A's own axis i has no extent along that product, hence only i1 and i2 count.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tij) > ra + rb + slack) return false;
    }
  }
  return true;
}

// Clamping gives the nearest point of the box, so a point inside yields 0. With half size 1, (3,
// 0.5, 1) gives 2² = 4. The half sizes must not be negative, or the clamp bounds cross.
float SqrDistanceToBox(const Vector3& local, const Vector3& half) {
  const float dx = local.x - std::clamp(local.x, -half.x, half.x);
  const float dy = local.y - std::clamp(local.y, -half.y, half.y);
  const float dz = local.z - std::clamp(local.z, -half.z, half.z);
  return dx * dx + dy * dy + dz * dz;
}

// Smallest distance from the segment [from, to] to the box centred at the origin (box space).
// The distance to a convex set is convex along a segment, so a ternary search finds its minimum.
float SegmentDistanceToBox(const Vector3& from, const Vector3& to, const Vector3& half) {
  constexpr int ITERATIONS = 48;
  float low = 0.0f;
  float high = 1.0f;
  for (int i = 0; i < ITERATIONS; ++i) {
    const float m1 = low + (high - low) / 3.0f;
    const float m2 = high - (high - low) / 3.0f;
    const float d1 = SqrDistanceToBox(Vector3::Lerp(from, to, m1), half);
    const float d2 = SqrDistanceToBox(Vector3::Lerp(from, to, m2), half);
    // On a tie the minimum lies between m1 and m2, so dropping the part above m2 keeps it. Each
    // pass leaves two thirds of the range, about 3.5e-9 of it after 48.
    if (d1 <= d2) {
      high = m2;
    } else {
      low = m1;
    }
  }
  // The ends are measured too, since the search only closes in on them.
  const float best = std::min({SqrDistanceToBox(from, half), SqrDistanceToBox(to, half),
                               SqrDistanceToBox(Vector3::Lerp(from, to, (low + high) * 0.5f), half)});
  return std::sqrt(best);
}

}  // namespace

bool ShapeGeometry::TouchesBox(const Vector3& position, const Quaternion& rotation, const Vector3& boxCentre,
                               const Vector3& boxHalfSize, const Quaternion& boxRotation) const {
  const Vector3 boxHalf{std::fabs(boxHalfSize.x), std::fabs(boxHalfSize.y), std::fabs(boxHalfSize.z)};
  switch (kind) {
    case Kind::BOX:
      return BoxesTouch(boxCentre, AxesOf(boxRotation), boxHalf, position, AxesOf(rotation), halfExtents);
    case Kind::SPHERE: {
      const Vector3 local = boxRotation.Inverse() * (position - boxCentre);
      const float reach = radius + TOUCH_TOLERANCE;
      // A sphere of radius 0.5 centred 1.5 from a box of half size 1 touches: 0.25 is within
      // 0.50001².
      return SqrDistanceToBox(local, boxHalf) <= reach * reach;
    }
    case Kind::CAPSULE: {
      Vector3 along;
      if (axis == 0) along = Vector3::Right();
      if (axis == 1) along = Vector3::Up();
      if (axis == 2) along = Vector3::Forward();
      // A capsule is every point within radius of the segment between its cap centres, so only the
      // two ends need moving into box space; a halfSegment of 0 acts as a sphere.
      const Vector3 offset = rotation * (along * halfSegment);
      const Quaternion toBox = boxRotation.Inverse();
      const Vector3 from = toBox * (position - offset - boxCentre);
      const Vector3 to = toBox * (position + offset - boxCentre);
      return SegmentDistanceToBox(from, to, boxHalf) <= radius + TOUCH_TOLERANCE;
    }
  }
  return false;
}

}  // namespace engine
