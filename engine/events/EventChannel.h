#pragma once
// EventChannel: what every Event<Args...> is, whatever it carries. Each channel links itself into one
// list of every channel alive (a static one for the whole program, a widget's own for as long as the
// widget lives), so that a test can ask all of them, without naming one, whether a listener is left
// once a scene is torn down. Linking happens when a channel is made and unmade: a subscription or a
// raise costs nothing more for it. Channels are made, raised and unmade on the main thread only.
#include <cstddef>

namespace engine {

class SubscriptionList;

class EventChannel {
public:
  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;

  virtual std::size_t ListenerCount() const = 0;
  bool HasListeners() const { return ListenerCount() > 0; }
  // Whether a handler is bound to this object; compares addresses only, so the object may be gone.
  virtual bool HasListener(const void* instance) const = 0;

  // Calls visit(channel) for every channel alive, the most recently made first. The visit must not
  // make or unmake a channel.
  template <class Visit>
  static void ForEach(Visit&& visit) {
    for (EventChannel* channel = ms_first; channel; channel = channel->m_next) visit(*channel);
  }

protected:
  // A handler without its argument types, as a subscription list keeps it; the channel that made
  // it casts it back to its own thunk type.
  using ErasedThunk = void (*)();

  EventChannel() : m_next(ms_first) {
    if (m_next) m_next->m_previous = this;
    ms_first = this;
  }
  ~EventChannel() {
    if (m_previous) m_previous->m_next = m_next;
    else ms_first = m_next;
    if (m_next) m_next->m_previous = m_previous;
  }

private:
  friend class SubscriptionList;

  // Undoes one Subscribe of this handler, exactly as Unsubscribe does.
  virtual void Remove(void* instance, ErasedThunk thunk) = 0;

  EventChannel* m_previous = nullptr;
  EventChannel* m_next = nullptr;
  // Constant-initialised, so that static channels in any file may link themselves at start.
  static constinit inline EventChannel* ms_first = nullptr;
};

}  // namespace engine
