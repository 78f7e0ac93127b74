/*
 * Checks that a class-wide event calls its handlers in subscription order, that unsubscribing
 * takes out one entry, and that a raise keeps to the list it began with. The listeners write into
 * one log owned by the fixture, so the order of its lines is the order of the calls. The event
 * itself outlives a test, so the fixture empties it after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/class_event.h"

namespace nock {
namespace {

ClassEvent<int> gEvent;

struct Listener {
  std::string name;
  std::vector<std::string>* log;
  Listener* victim = nullptr;
  bool reraise = false;
  void On(int v) {
    log->push_back(name + ":" + std::to_string(v));
    if (victim) gEvent.unsubscribe(victim, &Listener::On);
    if (reraise) {
      reraise = false;
      gEvent.raise(v + 1);
    }
  }
  void Other(int v) { log->push_back(name + " other:" + std::to_string(v)); }
};

struct ClassEventTest : ::testing::Test {
  std::vector<std::string> log;
  Listener a{"a", &log}, b{"b", &log};
  void TearDown() override {
    // A pair that a test subscribes has to be listed here, since the loop ends only at a count of
    // zero.
    while (gEvent.subscriberCount()) {
      gEvent.unsubscribe(&a, &Listener::On);
      gEvent.unsubscribe(&b, &Listener::On);
      gEvent.unsubscribe(&a, &Listener::Other);
    }
  }
};

TEST_F(ClassEventTest, HandlersRunInSubscriptionOrderAndUnsubscribeTakesTheMostRecentEqualOne) {
  gEvent.raise(0);  // nobody listens: nothing happens
  gEvent.subscribe(&a, &Listener::On);
  gEvent.subscribe(&b, &Listener::On);
  gEvent.subscribe(&a, &Listener::Other);
  gEvent.subscribe(&a, &Listener::On);
  gEvent.raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a other:1", "a:1"}));
  log.clear();
  // Of the two On entries for a the later one goes, so a:2 still comes before b:2.
  gEvent.unsubscribe(&a, &Listener::On);
  gEvent.unsubscribe(&b, &Listener::Other);  // never subscribed: no change
  gEvent.raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "a other:2"}));
}

TEST_F(ClassEventTest, ARaiseRunsTheListAsItWasAndMayRaiseAgain) {
  a.victim = &b;  // a removes b while the event is being raised: b still hears this one
  a.reraise = true;
  gEvent.subscribe(&a, &Listener::On);
  gEvent.subscribe(&b, &Listener::On);
  // Here a logs 5, removes b and raises 6, which reaches a alone; the outer raise then goes on to
  // b with 5.
  gEvent.raise(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a:5", "a:6", "b:5"}));
  log.clear();
  gEvent.raise(7);
  EXPECT_EQ(log, (std::vector<std::string>{"a:7"}));
}

}  // namespace
}  // namespace nock
