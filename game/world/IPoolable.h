#pragma once
// The pooled-object contract: an instance goes back to its pool by being deactivated, and
// ReturnToPool does exactly that for the component's own scene object.
namespace game {

class IPoolable {
public:
  virtual ~IPoolable() = default;
  virtual void ReturnToPool() = 0;  // deactivates the implementer's own scene object
};

}  // namespace game
