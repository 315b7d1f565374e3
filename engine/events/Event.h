#pragma once
// Event<Args...>: a typed channel, usually a static member of the class that raises it.
//
// Handlers are bound at compile time to an object and a member function (or to a free function),
// so unsubscribing names exactly what was subscribed and a call costs no allocation.
// Subscribing and unsubscribing replace the handler list as a whole: a raise runs the list as it
// stood when the raise began, even when a handler unsubscribes itself or another one meanwhile.
// Raising with no listener does nothing. Listeners run in the order in which they subscribed.
// Lifetime: a listener must unsubscribe before it dies, and an event must outlive the subscriptions
// to it. A component listens through Component::Listen, which the engine undoes for it (see
// Component.h); Subscribe and Unsubscribe by hand are for listeners that are not components.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/events/EventChannel.h"

namespace engine {

template <class... Args>
class Event final : public EventChannel {
public:
  Event() = default;

  template <auto Method, class T>
  void Subscribe(T* instance) {
    Writable().push_back(Handler{instance, &MemberThunk<Method, T>});
  }
  template <auto Method, class T>
  void Unsubscribe(T* instance) {
    Remove(Handler{instance, &MemberThunk<Method, T>});
  }
  template <auto Function>
  void Subscribe() {
    Writable().push_back(Handler{nullptr, &FunctionThunk<Function>});
  }
  template <auto Function>
  void Unsubscribe() {
    Remove(Handler{nullptr, &FunctionThunk<Function>});
  }

  // Room for one more listener that comes and goes many times, such as a pooled enemy that
  // subscribes whenever it is handed out: reserved when that listener is made (at load), so that
  // its subscriptions, during a raise too, allocate nothing once the road is busy. Released when the
  // listener is destroyed. Changes no list.
  void ReserveListener() {
    ++m_reserved;
    MakeRoom();
  }
  void ReleaseListener() {
    if (m_reserved > 0) --m_reserved;
  }

  void Raise(const Args&... args) {
    RaiseAfter([] {}, args...);
  }
  // Runs `first`, then raises to the listeners as they stood before `first` ran: for a raiser whose
  // own work belongs to the same raise (a button's authored bindings), so that a listener which that
  // work unsubscribes (its object just hidden) still hears this raise, as it would any other.
  template <class First>
  void RaiseAfter(First&& first, const Args&... args) {
    List* list = m_current.get();
    if (!list || list->handlers.empty()) {
      first();
      return;
    }
    ++list->pins;
    first();
    for (std::size_t i = 0; i < list->handlers.size(); ++i) {
      const Handler& handler = list->handlers[i];
      handler.thunk(handler.instance, args...);
    }
    --list->pins;
    if (list != m_current.get() && list->pins == 0) Recycle(list);
  }

  std::size_t ListenerCount() const override { return m_current ? m_current->handlers.size() : 0; }
  bool HasListener(const void* instance) const override {
    if (!m_current) return false;
    return std::any_of(m_current->handlers.begin(), m_current->handlers.end(),
                       [instance](const Handler& h) { return h.instance == instance; });
  }
  template <class T>
  bool IsSubscribed(const T* instance) const {  // any handler bound to this object
    return HasListener(static_cast<const void*>(instance));
  }

private:
  friend class SubscriptionList;

  using Thunk = void (*)(void*, const Args&...);
  struct Handler {
    void* instance = nullptr;
    Thunk thunk = nullptr;
    bool operator==(const Handler&) const = default;
  };
  // A list is pinned while a raise walks it; changes then go to a fresh copy. Retired copies are
  // kept for reuse, so that once warm, subscribing during a raise allocates nothing.
  struct List {
    std::vector<Handler> handlers;
    int pins = 0;
  };

  template <auto Method, class T>
  static void MemberThunk(void* instance, const Args&... args) {
    (static_cast<T*>(instance)->*Method)(args...);
  }
  template <auto Function>
  static void FunctionThunk(void*, const Args&... args) {
    Function(args...);
  }
  // A subscription list keeps the member thunk erased, and hands it back to Remove below.
  template <auto Method, class T>
  static ErasedThunk ErasedMemberThunk() {
    return reinterpret_cast<ErasedThunk>(&MemberThunk<Method, T>);
  }
  void Remove(void* instance, ErasedThunk thunk) override {
    Remove(Handler{instance, reinterpret_cast<Thunk>(thunk)});
  }

  // Listeners that stay subscribed (managers, screens) beside the reserved ones.
  static constexpr std::size_t STANDING_LISTENERS = 16;

  static void Grow(std::vector<Handler>& handlers, std::size_t room) {
    if (handlers.capacity() < room) handlers.reserve(std::max(room, 2 * handlers.capacity()));
  }

  // The current list (unless a raise walks it) and a spare copy get room for every reserved
  // listener; the list of retired copies gets room for the copy a raise retires.
  void MakeRoom() {
    const std::size_t room = m_reserved + STANDING_LISTENERS;
    if (!m_current) m_current = std::make_unique<List>();
    if (m_current->pins == 0) Grow(m_current->handlers, room);
    if (m_spare.empty() && m_retired.empty()) m_spare.push_back(std::make_unique<List>());
    for (const auto& spare : m_spare) Grow(spare->handlers, room);
    m_retired.reserve(m_spare.size() + m_retired.size());
  }

  std::vector<Handler>& Writable() {
    if (!m_current) m_current = std::make_unique<List>();
    if (m_current->pins == 0) return m_current->handlers;
    std::unique_ptr<List> fresh;
    if (!m_spare.empty()) {
      fresh = std::move(m_spare.back());
      m_spare.pop_back();
    } else {
      fresh = std::make_unique<List>();
    }
    if (m_reserved > 0) Grow(fresh->handlers, m_reserved + STANDING_LISTENERS);
    fresh->handlers.assign(m_current->handlers.begin(), m_current->handlers.end());
    m_retired.push_back(std::move(m_current));
    m_current = std::move(fresh);
    return m_current->handlers;
  }

  void Remove(const Handler& handler) {
    if (!m_current) return;
    // Like a multicast delegate: the most recent matching subscription goes.
    auto& current = m_current->handlers;
    auto found = std::find(current.rbegin(), current.rend(), handler);
    if (found == current.rend()) return;
    const auto index = static_cast<std::size_t>(std::distance(found, current.rend()) - 1);
    std::vector<Handler>& handlers = Writable();
    handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(index));
  }

  void Recycle(List* list) {
    for (auto it = m_retired.begin(); it != m_retired.end(); ++it) {
      if (it->get() == list) {
        m_spare.push_back(std::move(*it));
        m_retired.erase(it);
        return;
      }
    }
  }

  std::size_t m_reserved = 0;  // listeners that reserved room and are not destroyed yet
  std::unique_ptr<List> m_current;
  std::vector<std::unique_ptr<List>> m_retired;
  std::vector<std::unique_ptr<List>> m_spare;
};

}  // namespace engine
