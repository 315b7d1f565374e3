#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The counter's operator delete frees what its operator new took from malloc; GCC, inlining both
// into this file, would take the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
#include "bench/support/AllocationCounter.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include "engine/events/Event.h"
#include "engine/events/EventChannel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using engine::Event;
using engine::EventChannel;
using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// Listens to `event` while enabled and to `lifelong` (if any) from its creation; writes what it
// hears, and whether it still listens when it is disabled and destroyed.
class Listener : public engine::Component {
public:
  Listener(Journal& journal, std::string name, Event<int>& event, Event<int>* lifelong = nullptr)
      : m_journal(journal), m_name(std::move(name)), m_event(event), m_lifelong(lifelong) {}

  std::function<void(int)> onHear;  // what hearing does besides writing it down
  int listensPerEnable = 1;

protected:
  void OnCreated() override {
    if (m_lifelong) Listen<&Listener::HearForLife>(*m_lifelong);
  }
  void OnEnabled() override {
    for (int i = 0; i < listensPerEnable; ++i) Listen<&Listener::Hear>(m_event);
  }
  void OnDisabled() override { Record("disabled", m_event.IsSubscribed(this)); }
  void OnDestroyed() override {
    if (m_lifelong) Record("destroyed", m_lifelong->IsSubscribed(this));
  }

private:
  void Hear(const int& value) {
    m_journal.push_back(m_name + ":" + std::to_string(value));
    if (onHear) onHear(value);
  }
  void HearForLife(const int& value) { m_journal.push_back(m_name + " for life:" + std::to_string(value)); }
  void Record(const char* moment, bool listening) {
    m_journal.push_back(m_name + "." + moment + (listening ? " while listening" : " deaf"));
  }

  Journal& m_journal;
  std::string m_name;
  Event<int>& m_event;
  Event<int>* m_lifelong;
};

// Each way a component stops being enabled: its listening stops right after OnDisabled; what it
// listened to from its creation stops right after OnDestroyed, and only then.
TEST(ComponentListen, ListeningEndsRightAfterOnDisabledAndLifelongListeningRightAfterOnDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Scene&, SceneObject& parent, engine::Component& listener)> end;
    bool destroyed;
  };
  const std::vector<Case> cases = {
      {"component disabled", [](Scene&, SceneObject&, engine::Component& c) { c.SetEnabled(false); }, false},
      {"object deactivated", [](Scene&, SceneObject&, engine::Component& c) { c.GetObject().SetActive(false); }, false},
      {"parent deactivated", [](Scene&, SceneObject& parent, engine::Component&) { parent.SetActive(false); }, false},
      {"object destroyed",
       [](Scene& scene, SceneObject&, engine::Component& c) {
         scene.Destroy(c.GetObject());
         scene.Frame();
       },
       true},
      {"component destroyed",
       [](Scene& scene, SceneObject&, engine::Component& c) {
         scene.Destroy(c);
         scene.Frame();
       },
       true},
      {"parent destroyed",
       [](Scene& scene, SceneObject& parent, engine::Component&) {
         scene.Destroy(parent);
         scene.Frame();
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Event<int> event;
    Event<int> lifelong;
    Journal journal;
    Scene scene;
    SceneObject& parent = scene.CreateObject("Parent");
    Listener& listener = scene.CreateObject("Listener", &parent).AddComponent<Listener>(journal, "l", event, &lifelong);
    scene.Load();
    scene.Frame();
    event.Raise(1);
    lifelong.Raise(1);

    test.end(scene, parent, listener);
    event.Raise(2);
    lifelong.Raise(2);
    Journal expected{"l:1", "l for life:1", "l.disabled while listening"};
    if (test.destroyed) {
      expected.push_back("l.destroyed while listening");
    } else {
      expected.push_back("l for life:2");
    }
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(event.ListenerCount(), 0u);
    EXPECT_EQ(lifelong.ListenerCount(), test.destroyed ? 0u : 1u);
  }
}

TEST(ComponentListen, TearingTheSceneDownEndsAllListeningAfterEachCall) {
  Event<int> event;
  Event<int> lifelong;
  Journal journal;
  {
    Scene scene;
    scene.CreateObject("A").AddComponent<Listener>(journal, "a", event, &lifelong);
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Listener>(journal, "h", event, &lifelong).SetEnabled(false);  // created, never enabled
    scene.Load();
    scene.Frame();
  }
  EXPECT_EQ(journal, (Journal{"a.disabled while listening", "a.destroyed while listening", "h.destroyed while listening"}));
  EXPECT_EQ(event.ListenerCount(), 0u);
  EXPECT_EQ(lifelong.ListenerCount(), 0u);
}

// Listeners hear in the order they subscribed: one enabled again joins the end of the list, as a
// hand-made Subscribe would, however many times it listens to the same event.
TEST(ComponentListen, ListeningAgainWhenEnabledAgainJoinsTheEndOfTheList) {
  Event<int> event;
  Journal journal;
  Scene scene;
  auto& a = scene.CreateObject("A").AddComponent<Listener>(journal, "a", event);
  auto& b = scene.CreateObject("B").AddComponent<Listener>(journal, "b", event);
  auto& c = scene.CreateObject("C").AddComponent<Listener>(journal, "c", event);
  b.listensPerEnable = 2;
  scene.Load();
  event.Raise(1);
  b.SetEnabled(false);
  event.Raise(2);
  b.SetEnabled(true);
  event.Raise(3);
  a.GetObject().SetActive(false);
  a.GetObject().SetActive(true);
  c.SetEnabled(false);
  event.Raise(4);
  EXPECT_EQ(journal, (Journal{"a:1", "b:1", "b:1", "c:1", "b.disabled while listening", "a:2", "c:2", "a:3", "c:3",
                              "b:3", "b:3", "a.disabled while listening", "c.disabled while listening", "b:4", "b:4",
                              "a:4"}));
}

// A raise runs the list as it stood when it began: listeners disabled by a handler of that raise
// still hear it, one enabled by it hears from the next raise, and the next raise reaches only those
// still enabled.
TEST(ComponentListen, ListenersDisabledOrEnabledDuringARaiseTakeEffectFromTheNextRaise) {
  Event<int> event;
  Journal journal;
  Scene scene;
  auto& a = scene.CreateObject("A").AddComponent<Listener>(journal, "a", event);
  auto& b = scene.CreateObject("B").AddComponent<Listener>(journal, "b", event);
  auto& c = scene.CreateObject("C").AddComponent<Listener>(journal, "c", event);
  c.SetEnabled(false);
  scene.Load();
  a.onHear = [&](int value) {
    if (value != 1) return;
    a.SetEnabled(false);
    b.GetObject().SetActive(false);
    c.SetEnabled(true);
  };
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(journal, (Journal{"a:1", "a.disabled while listening", "b.disabled while listening", "b:1", "c:2"}));
  EXPECT_EQ(event.ListenerCount(), 1u);
}

// A listener of many events (more than the list keeps inline), taken out and put back as a pooled
// object is, from a handler of one of them too: nothing is allocated once it has done so once.
TEST(ComponentListen, ListeningAgainAllocatesNothingOnceWarm) {
  class Busy : public engine::Component {
  public:
    explicit Busy(std::vector<std::unique_ptr<Event<int>>>& events) : m_events(events) {}
    bool returnToPool = false;

  protected:
    void OnEnabled() override {
      for (auto& event : m_events) Listen<&Busy::Hear>(*event);
    }

  private:
    void Hear(const int&) {
      ++heard;
      if (returnToPool) GetObject().SetActive(false);
    }
    std::vector<std::unique_ptr<Event<int>>>& m_events;

  public:
    int heard = 0;
  };
  std::vector<std::unique_ptr<Event<int>>> events;
  for (std::size_t i = 0; i < 2 * engine::SubscriptionList::INLINE_ROOM + 1; ++i) {
    events.push_back(std::make_unique<Event<int>>());
    events.back()->ReserveListener();
  }
  Scene scene;
  std::vector<Busy*> pool;
  for (int i = 0; i < 3; ++i) pool.push_back(&scene.CreateObject("Pooled").AddComponent<Busy>(events));
  scene.Load();
  scene.Frame();

  const auto cycle = [&] {
    for (Busy* busy : pool) {
      busy->GetObject().SetActive(false);
      busy->GetObject().SetActive(true);
    }
    pool[1]->returnToPool = true;
    events[0]->Raise(1);  // the second leaves its every event during the raise
    pool[1]->returnToPool = false;
    pool[1]->GetObject().SetActive(true);
    for (auto& event : events) event->Raise(2);
  };
  cycle();
  bench_support::AllocationScope allocations;
  for (int i = 0; i < 50; ++i) cycle();
  EXPECT_EQ(allocations.Stop(), 0u);
  for (auto& event : events) EXPECT_EQ(event->ListenerCount(), pool.size());
  EXPECT_EQ(pool[1]->heard, 51 * static_cast<int>(1 + events.size()));
}

// A listener whose handlers belong to a base class, as a weapon's shared ones do.
TEST(ComponentListen, AMemberOfABaseClassIsDroppedLikeAnyOther) {
  class Base : public engine::Component {
  public:
    int heard = 0;
    void Hear(const int&) { ++heard; }
  };
  class Derived : public Base {
  public:
    explicit Derived(Event<int>& event) : m_event(event) {}

  protected:
    void OnEnabled() override { Listen<&Base::Hear>(m_event); }

  private:
    Event<int>& m_event;
  };
  Event<int> event;
  Scene scene;
  auto& derived = scene.CreateObject("D").AddComponent<Derived>(event);
  scene.Load();
  event.Raise(1);
  derived.SetEnabled(false);
  event.Raise(2);
  EXPECT_EQ(derived.heard, 1);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

bool IsListed(const EventChannel* wanted) {
  bool found = false;
  EventChannel::ForEach([&](const EventChannel& channel) { found = found || &channel == wanted; });
  return found;
}

// Every channel is in the list while it lives, wherever it lives, and leaves it when it dies, so a
// check over the list covers every event of the program.
TEST(EventChannel, EveryEventIsListedForAsLongAsItLives) {
  static Event<> standing;
  std::size_t before = 0;
  EventChannel::ForEach([&](const EventChannel&) { ++before; });
  auto first = std::make_unique<Event<int>>();
  auto second = std::make_unique<Event<float, int>>();
  auto third = std::make_unique<Event<int>>();
  const EventChannel* secondAddress = second.get();
  EXPECT_TRUE(IsListed(&standing));
  EXPECT_TRUE(IsListed(first.get()) && IsListed(second.get()) && IsListed(third.get()));

  second.reset();  // from the middle of the list
  EXPECT_FALSE(IsListed(secondAddress));
  EXPECT_TRUE(IsListed(first.get()) && IsListed(third.get()));
  third.reset();  // from its head
  first.reset();
  std::size_t after = 0;
  EventChannel::ForEach([&](const EventChannel&) { ++after; });
  EXPECT_EQ(after, before);
}

TEST(EventChannel, AChannelTellsItsListenersWithoutItsArgumentTypes) {
  struct Hearer {
    void Hear(const int&, const std::string&) {}
  } one, two;
  Event<int, std::string> event;
  event.Subscribe<&Hearer::Hear>(&one);
  event.Subscribe<&Hearer::Hear>(&one);
  const EventChannel& channel = event;
  EXPECT_EQ(channel.ListenerCount(), 2u);
  EXPECT_TRUE(channel.HasListener(&one));
  EXPECT_FALSE(channel.HasListener(&two));
}

}  // namespace
