#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace {

struct Listener {
  std::vector<std::string>* journal = nullptr;
  std::string name;
  engine::Event<int>* event = nullptr;
  Listener* victim = nullptr;

  void Hear(const int& value) { journal->push_back(name + ":" + std::to_string(value)); }
  void Other(const int& value) { journal->push_back(name + " other:" + std::to_string(value)); }
  void HearAndLeave(const int& value) {
    Hear(value);
    event->Unsubscribe<&Listener::HearAndLeave>(this);
  }
  void HearAndRemoveVictim(const int& value) {
    Hear(value);
    event->Unsubscribe<&Listener::Hear>(victim);
  }
  void HearAndInvite(const int& value) {
    Hear(value);
    event->Subscribe<&Listener::Hear>(victim);
  }
};

struct EventTest : ::testing::Test {
  engine::Event<int> event;
  std::vector<std::string> journal;
  Listener a{&journal, "a", &event};
  Listener b{&journal, "b", &event};
};

TEST_F(EventTest, ListenersRunInSubscriptionOrderAndNoListenerMeansNoEffect) {
  event.Raise(1);
  EXPECT_TRUE(journal.empty());
  event.Subscribe<&Listener::Hear>(&b);
  event.Subscribe<&Listener::Hear>(&a);
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:2", "a:2"}));
}

TEST_F(EventTest, UnsubscribeRemovesExactlyTheObjectAndMethodThatSubscribed) {
  event.Subscribe<&Listener::Hear>(&a);
  event.Subscribe<&Listener::Other>(&a);
  event.Subscribe<&Listener::Hear>(&b);
  event.Unsubscribe<&Listener::Hear>(&a);
  event.Unsubscribe<&Listener::Hear>(&a);  // a second time: nothing left to remove
  event.Raise(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a other:3", "b:3"}));
  EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST_F(EventTest, ARaiseRunsTheListAsItStoodWhenItBegan) {
  // a removes b during the raise: b still hears this raise, not the next.
  a.victim = &b;
  event.Subscribe<&Listener::HearAndRemoveVictim>(&a);
  event.Subscribe<&Listener::Hear>(&b);
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
}

TEST_F(EventTest, ListenersThatLeaveOrJoinDuringARaiseTakeEffectFromTheNextRaise) {
  b.victim = &a;
  event.Subscribe<&Listener::HearAndLeave>(&a);
  event.Subscribe<&Listener::HearAndInvite>(&b);
  event.Raise(1);  // a leaves, b invites a (plain Hear)
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "b:2", "a:2"}));
}

TEST_F(EventTest, NestedRaisesSeeTheirOwnLists) {
  struct Reentrant {
    engine::Event<int>* event;
    std::vector<int>* seen;
    void Hear(const int& value) {
      seen->push_back(value);
      if (value > 0) event->Raise(value - 1);
    }
  };
  std::vector<int> seen;
  Reentrant r{&event, &seen};
  event.Subscribe<&Reentrant::Hear>(&r);
  event.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
}

}  // namespace
