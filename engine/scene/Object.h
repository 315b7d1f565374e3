#pragma once
// Base of everything a Ref<T> can point at: scene objects, components and authored assets.
// An object carries a name and a liveness token; handles watch the token, so they become empty
// the moment the object is destroyed (for scene objects: at the end of the frame of the destroy).
// It is what a log entry can be about, under its name.
#include <memory>
#include <string>

#include "engine/log/LogContext.h"

namespace engine {

class Object : public LogContext {
public:
  explicit Object(std::string name = {}) : m_name(std::move(name)) {}
  ~Object() override = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& GetName() const { return m_name; }
  const std::string& LogName() const override { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // Called by the owner when the object dies: every Ref to it is empty from here on.
  void Invalidate() { m_alive.reset(); }
  bool IsAlive() const { return m_alive != nullptr; }
  const std::shared_ptr<const bool>& AliveToken() const { return m_alive; }

private:
  std::string m_name;
  std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace engine
