#pragma once
// The camera the scene is drawn through: a perspective projection from its object's pose, looking
// along the object's forward axis. Its field of view may be driven by an animation (the shop's zoom).
// Plain state for the backend; raises and hears nothing.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
  float m_fieldOfView = 60.0f;   // degrees, vertical
  float m_nearClip = 0.3f;       // world units
  float m_farClip = 1000.0f;     // world units
  Color m_backgroundColor = {0.19f, 0.3f, 0.47f, 1.0f};  // behind the sky
  int m_depth = 0;               // cameras draw in ascending depth

  // Where a world point shows on a screen of `screenSize` pixels that the camera's view fills
  // (pixels, y down from the top-left corner), as the renderer projects it. False, and `out`
  // untouched, for a point not in front of the camera or a screen of no pixels.
  bool WorldToScreenPoint(const Vector3& world, Vector2 screenSize, Vector2& out) const;
};

}  // namespace engine
