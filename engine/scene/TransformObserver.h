#pragma once
// TransformObserver: told when the world pose of the object it watches may have changed (its own
// transform or a parent's was set, the object moved to another parent) or when the object's layer
// changed. It is told once per change of a pose that was up to date, and again only after someone
// read the pose: an observer that reads the watched transform whenever it is told misses no change.
// Used by systems that mirror transforms elsewhere (the physics world), so that they visit only what
// moved. The observer stays registered until it removes itself; it must do so before it goes.

namespace engine {

class Transform;

class TransformObserver {
public:
  TransformObserver() = default;
  TransformObserver(const TransformObserver&) = delete;
  TransformObserver& operator=(const TransformObserver&) = delete;

  // Called inside the call that made the change: record it, do no work on the scene here.
  virtual void OnTransformChanged() = 0;

protected:
  ~TransformObserver() = default;

private:
  friend class Transform;
  TransformObserver* m_nextObserver = nullptr;  // of the same transform
  Transform* m_observed = nullptr;
};

}  // namespace engine
