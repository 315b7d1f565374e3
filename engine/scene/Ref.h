#pragma once
// Ref<T>: a handle to an object the holder does not own (a scene object, a component, an asset).
// Empty when never set (an authored reference left blank) and empty again once the target is
// destroyed. Never keep a raw pointer across frames or a co_await: keep a Ref and test it.
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(T& target) { Set(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Set(other.Get());
  }

  T* Get() const { return (m_target && !m_alive.expired()) ? m_target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() {
    m_target = nullptr;
    m_alive.reset();
  }

  // Same target, whether or not it still lives.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(m_target) == static_cast<const void*>(other.Raw());
  }
  bool operator==(const T* other) const { return m_target == other; }
  const T* Raw() const { return m_target; }

private:
  void Set(T* target) {
    m_target = target;
    if (target) {
      m_alive = static_cast<const Object*>(target)->AliveToken();
    } else {
      m_alive.reset();
    }
  }

  T* m_target = nullptr;
  std::weak_ptr<const bool> m_alive;
};

}  // namespace engine
