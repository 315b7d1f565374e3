/*
 * Projects a world point to pixels by measuring its offset from the camera along the pose's right,
 * up and forward axes, then dividing by the forward depth.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
}  // namespace

bool Camera::WorldToScreenPoint(const Vector3& world, Vector2 screenSize, Vector2& out) const {
  // Negated so that a NaN size is rejected too.
  if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return false;
  const Transform& pose = GetObject().GetTransform();
  const Vector3 seen = world - pose.Position();
  const float depth = Vector3::Dot(seen, pose.Forward());
  if (!(depth > 0.0f)) return false;
  const float f = 1.0f / std::tan(m_fieldOfView * DEGREES_TO_RADIANS * 0.5f);
  const float aspect = screenSize.x / screenSize.y;
  const float x = f / aspect * Vector3::Dot(seen, pose.Right()) / depth;  // -1 left edge, 1 right edge
  const float y = f * Vector3::Dot(seen, pose.Up()) / depth;              // -1 bottom, 1 top
  // On an 800 by 600 screen, x = 0.5 and y = 0.5 give (600, 150).
  out = {(x + 1.0f) * 0.5f * screenSize.x, (1.0f - y) * 0.5f * screenSize.y};
  return true;
}

}  // namespace engine
