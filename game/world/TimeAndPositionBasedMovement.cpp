/*
 * Reads the speed from the curve at the run's elapsed time, then steps the object by that speed
 * times the frame time.
 */
#include "game/world/TimeAndPositionBasedMovement.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/world/MoveTowards.h"

namespace game {

void TimeAndPositionBasedMovement::Move() {
  // Without it, position and buffer stay as they are.
  if (!m_gameManager) return;
  const float speed = m_timeBasedSpeed.Evaluate(m_gameManager->TimeElapsed());
  m_speedBuffer = speed;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(MoveTowards(transform.Position(), m_destination, speed * GetTime().DeltaTime()));
}

}  // namespace game
