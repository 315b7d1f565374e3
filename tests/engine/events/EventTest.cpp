/*
 * Exercises Event through listeners that write what they hear into one shared journal, so a single
 * comparison checks who was called, with which value and in what order. Some listeners subscribe
 * or unsubscribe while a raise is running, which must change the next raise and not the current
 * one. The fixture gives each test a fresh event, an empty journal and two listeners bound to
 * both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace {

// The journal and event are borrowed and must outlive the listener. The victim starts null and has
// to be set before a method that removes or invites it is subscribed.
struct Listener {
  std::vector<std::string>* journal = nullptr;
  std::string name;
  engine::Event<int>* event = nullptr;
  Listener* victim = nullptr;

  void Hear(const int& value) { journal->push_back(name + ":" + std::to_string(value)); }
  void Other(const int& value) { journal->push_back(name + " other:" + std::to_string(value)); }
  void HearAndLeave(const int& value) {
    Hear(value);
    // Drops the very subscription that is being called, so the raise must not depend on this entry
    // staying in the list.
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
  // Only the pair of a and Hear goes; the subscription of a through Other has the same object and
  // must stay.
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
  // The invited a joins at the end of the list, so in the second raise it is heard after b
  // although it came first in the first raise.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "b:2", "a:2"}));
}

TEST_F(EventTest, NestedRaisesSeeTheirOwnLists) {
  struct Reentrant {
    engine::Event<int>* event;
    std::vector<int>* seen;
    void Hear(const int& value) {
      seen->push_back(value);
      // Raises the same event from inside its own raise. The value drops by one each time and 0
      // stops the recursion, so Raise(3) records 3, 2, 1, 0.
      if (value > 0) event->Raise(value - 1);
    }
  };
  std::vector<int> seen;
  Reentrant r{&event, &seen};
  event.Subscribe<&Reentrant::Hear>(&r);
  event.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(EventTest, ReservedPlacesChangeNoListAndNoRaise) {
  // The same joins and leaves during raises, on a plain event and on one with places reserved
  // (more than the standing room, and some released again), hear the same.
  const auto play = [](engine::Event<int>& channel, std::vector<std::string>& heard) {
    Listener first{&heard, "a", &channel};
    Listener second{&heard, "b", &channel};
    Listener third{&heard, "c", &channel};
    first.victim = &third;
    second.victim = &first;
    // The second listener is in the list twice, through different methods, so raise 1 writes b:1,
    // a:1, b:1. Its first entry then leaves and the third listener joins for raise 2. The removal
    // asks for Hear on the first listener, which never subscribed it, so it must take nothing
    // away.
    channel.Subscribe<&Listener::HearAndLeave>(&second);
    channel.Subscribe<&Listener::HearAndInvite>(&first);
    channel.Subscribe<&Listener::HearAndRemoveVictim>(&second);
    for (int raise = 1; raise <= 3; ++raise) channel.Raise(raise);
    channel.Unsubscribe<&Listener::HearAndInvite>(&first);
    channel.Unsubscribe<&Listener::HearAndRemoveVictim>(&second);
    channel.Raise(4);
    return channel.ListenerCount();
  };
  std::vector<std::string> plainJournal;
  const std::size_t plainLeft = play(event, plainJournal);

  engine::Event<int> reserved;
  // Forty places less ten released leave thirty reserved. A reservation is not a listener, so the
  // count must still be 0.
  for (int i = 0; i < 40; ++i) reserved.ReserveListener();
  for (int i = 0; i < 10; ++i) reserved.ReleaseListener();
  EXPECT_EQ(reserved.ListenerCount(), 0u);
  reserved.Raise(0);
  std::vector<std::string> reservedJournal;
  const std::size_t reservedLeft = play(reserved, reservedJournal);

  EXPECT_EQ(reservedJournal, plainJournal);
  EXPECT_EQ(reservedLeft, plainLeft);
  // Two empty journals would also compare equal, so this makes sure that something was heard.
  EXPECT_FALSE(plainJournal.empty());
}

}  // namespace
