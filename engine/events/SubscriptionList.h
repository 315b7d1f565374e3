#pragma once
// SubscriptionList: the subscriptions one owner made, so that they can be undone together, the most
// recent first (as scopes close), without the owner naming each one again. Every component has one
// (see Component::Listen). Each subscription is kept for as long as its owner is enabled, or for the
// owner's whole life: the owner says which when it adds it.
//
// Room for INLINE_ROOM subscriptions is inside the list; more go to an overflow vector that keeps its
// room once grown, so an owner that comes and goes (a pooled enemy, a screen shown again and again)
// allocates nothing here after its first time. The events' own lists follow their own rule (see
// Event::ReserveListener).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

class SubscriptionList {
public:
  enum class Scope : std::uint8_t { WHILE_ENABLED, LIFETIME };

  SubscriptionList() = default;
  SubscriptionList(const SubscriptionList&) = delete;
  SubscriptionList& operator=(const SubscriptionList&) = delete;
  ~SubscriptionList() { Drop(false); }  // whatever an owner outside the scene left

  // Subscribes instance's Method to event and keeps the subscription.
  template <auto Method, class T, class... Args>
  void Add(Event<Args...>& event, T* instance, Scope scope) {
    event.template Subscribe<Method>(instance);
    Push(Entry{&event, static_cast<void*>(instance), Event<Args...>::template ErasedMemberThunk<Method, T>(), scope});
  }

  void DropWhileEnabled() { Drop(true); }  // the owner was just disabled
  void DropAll() { Drop(false); }          // the owner is being destroyed

  std::size_t Size() const { return m_size; }

  static constexpr std::size_t INLINE_ROOM = 4;  // as many as most components make

private:
  struct Entry {
    EventChannel* channel = nullptr;
    void* instance = nullptr;
    EventChannel::ErasedThunk thunk = nullptr;
    Scope scope = Scope::WHILE_ENABLED;
  };

  Entry& At(std::size_t index) { return index < INLINE_ROOM ? m_inline[index] : m_overflow[index - INLINE_ROOM]; }

  void Push(const Entry& entry) {
    if (m_size < INLINE_ROOM) m_inline[m_size] = entry;
    else m_overflow.push_back(entry);
    ++m_size;
  }

  // Unsubscribes the entries concerned, the most recent first, then closes the gaps they leave
  // (the kept ones stay in their order). A drop runs no listener code, so nothing is added meanwhile.
  void Drop(bool whileEnabledOnly) {
    const auto concerned = [whileEnabledOnly](const Entry& entry) {
      return !whileEnabledOnly || entry.scope == Scope::WHILE_ENABLED;
    };
    for (std::size_t i = m_size; i-- > 0;) {
      Entry& entry = At(i);
      if (concerned(entry)) entry.channel->Remove(entry.instance, entry.thunk);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_size; ++i) {
      if (!concerned(At(i))) At(kept++) = At(i);
    }
    m_size = kept;
    m_overflow.resize(kept > INLINE_ROOM ? kept - INLINE_ROOM : 0);  // keeps its room
  }

  std::array<Entry, INLINE_ROOM> m_inline{};
  std::vector<Entry> m_overflow;
  std::size_t m_size = 0;
};

}  // namespace engine
