/*
 * Forwards a component's requests to the scene of its object: the enabled flag goes to Enable and
 * Disable, routines to the scheduler with the component as owner. Each call goes through m_object,
 * so none works in a constructor, before the component is attached.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const { return m_object->GetTransform(); }
Scene& Component::GetScene() const { return m_object->GetScene(); }
Time& Component::GetTime() const { return GetScene().GetTime(); }
Random& Component::GetRandom() const { return GetScene().GetRandom(); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Scene& scene = GetScene();
  if (enabled) {
    // Enable refuses while the object is inactive or doomed; the flag is kept and read again at
    // activation.
    scene.Enable(*this);
  } else if (m_live) {
    scene.Disable(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!m_object->ActiveInHierarchy() || m_destroyPending || !GetScene().IsLoaded()) {
    Log::Error("A routine cannot start on an object that is not active in the scene: activate it first", this);
    return {};
  }
  return GetScene().GetRoutines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().GetRoutines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().GetRoutines().StopAll(this); }

void Component::OnFrame() {
  // Must be set before UpdateRunning, which reads it to drop the RUNS_FRAME bit.
  m_idleFrame = true;
  GetScene().UpdateRunning(*this);
}

void Component::OnPhysicsStep() {
  m_idlePhysicsStep = true;
  GetScene().UpdateRunning(*this);
}

}  // namespace engine
