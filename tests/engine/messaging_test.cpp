/*
 * Checks the ways to reach a component other than a direct call: by method name, after a delay,
 * from a coroutine and through a weak slot, and what ends each of them. Delays and routine waits
 * count scaled time as frames pass, and they are dropped when their object is destroyed or hidden.
 * Recorders write into a Journal that take() empties, so tests throw away their setup lines before
 * the part they check. The ranges and seeding of Random are tested here as well.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/weak.h"
#include "recorder.h"

namespace nock::test {
namespace {

using Lines = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60.0;

// Gathers the main text of the engine's log events. The listener captures this object, so the
// destructor has to remove it, and the engine must outlive the catcher: declare it after the
// engine.
struct LogCatcher {
  explicit LogCatcher(Engine& e) : engine(e) {
    id = e.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view) {
      if (ev == "log") lines.emplace_back(primary);
    });
  }
  ~LogCatcher() { engine.trace().removeListener(id); }
  Engine& engine;
  int id;
  std::vector<std::string> lines;
};

TEST(Messaging, BroadcastReachesActiveObjectsOfTheSubtreeDepthFirst) {
  Journal j;
  Engine engine;
  GameObject& root = GameObject::create("root");
  GameObject& a = GameObject::create("a");
  GameObject& a1 = GameObject::create("a1");
  GameObject& b = GameObject::create("b");
  GameObject& hidden = GameObject::create("hidden");
  a.transform().setParent(&root.transform());
  a1.transform().setParent(&a.transform());
  b.transform().setParent(&root.transform());
  hidden.transform().setParent(&root.transform());
  for (GameObject* o : {&root, &a, &a1, &b, &hidden}) o->addComponent<Recorder>(j, o->name());
  hidden.setActive(false);
  j.take();
  // A parent comes before its children, and a's whole branch before its sibling b. The hidden
  // object is inactive and is passed over.
  root.broadcastMessage("Ping");
  EXPECT_EQ(j.take(), (Lines{"root.Ping", "a.Ping", "a1.Ping", "b.Ping"}));
  a.broadcastMessage("Count", 3);
  EXPECT_EQ(j.take(), (Lines{"a.Count(3)", "a1.Count(3)"}));
  a1.sendMessage("Ping");
  EXPECT_EQ(j.take(), (Lines{"a1.Ping"}));
}

TEST(Messaging, AnUnknownNameIsALogLineNotACrash) {
  Journal j;
  Engine engine;
  LogCatcher log(engine);
  GameObject& o = GameObject::create("Board");
  auto& r = o.addComponent<Recorder>(j, "r");
  o.broadcastMessage("NoSuchThing");
  EXPECT_FALSE(r.call("AlsoMissing"));
  // The name is checked when the call is scheduled and not when it falls due: the log line is
  // there without a frame having run, and nothing is left pending.
  r.invoke("Missing", 1.f);
  EXPECT_EQ(engine.pendingCalls(), 0u);
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_NE(log.lines[0].find("NoSuchThing"), std::string::npos);
  EXPECT_NE(log.lines[1].find("AlsoMissing"), std::string::npos);
  EXPECT_NE(log.lines[2].find("Missing"), std::string::npos);
}

// The frame on which a delayed call of one second fires, by time scale.
TEST(Messaging, DelayedCallsCountScaledTime) {
  struct Case {
    float scale;
    int firesOnFrame;  // 0: never within the run
  };
  // At scale 1 a frame adds 1/60 s, so one second is reached on frame 60; at 1.5 it adds 1/40 s,
  // which gives frame 40. At scale 0 the delay never runs down, and fired stays 0 through all 120
  // frames.
  for (Case c : {Case{1.f, 60}, Case{1.5f, 40}, Case{0.f, 0}}) {
    Journal j;
    Engine engine;
    auto& r = GameObject::create("o").addComponent<Recorder>(j, "r");
    j.take();
    engine.setTimeScale(c.scale);
    r.invoke("Ping", 1.f);
    int fired = 0;
    for (int f = 1; f <= 120 && !fired; ++f) {
      engine.frame(kFrame);
      if (!j.take().empty()) fired = f;
    }
    EXPECT_EQ(fired, c.firesOnFrame) << "time scale " << c.scale;
  }
}

TEST(Messaging, DelayedCallsStopWithTheirComponent) {
  Journal j;
  Engine engine;
  GameObject& gone = GameObject::create("gone");
  GameObject& hidden = GameObject::create("hidden");
  GameObject& kept = GameObject::create("kept");
  auto& a = gone.addComponent<Recorder>(j, "gone");
  auto& b = hidden.addComponent<Recorder>(j, "hidden");
  auto& c = kept.addComponent<Recorder>(j, "kept");
  j.take();
  a.invoke("Ping", 0.5f);
  b.invoke("Ping", 0.5f);
  c.invoke("Ping", 0.5f);
  EXPECT_TRUE(c.isInvoking("Ping"));
  // Destruction waits for the end of the first frame, so the lines of gone survive the take below,
  // while the onDisable of hidden comes at once and is thrown away. Both happen long before the
  // 0.5 s are up, so only kept is pinged.
  gone.destroy();
  hidden.setActive(false);
  j.take();
  for (int f = 0; f < 60; ++f) engine.frame(kFrame);
  EXPECT_EQ(j.take(), (Lines{"gone.onDisable", "gone.onDestroy", "kept.Ping"}));
  EXPECT_FALSE(c.isInvoking("Ping"));
}

// Cancels another component's calls when it is called: both fall due in the same frame.
class Canceller : public Behaviour<Canceller> {
 public:
  Component* victim = nullptr;
  // The table maps a name to a member function, which is how invoke("Cancel") finds it; being
  // static, it is built once for the class.
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable().add("Cancel", &Canceller::Cancel);
    return t;
  }
  // The victim must be set before this is called, as it is used without a check.
  void Cancel() { victim->cancelInvoke(); }
};

TEST(Messaging, ACallCancelledByAnEarlierOneInTheSameFrameDoesNotRun) {
  Journal j;
  Engine engine;
  auto& r = GameObject::create("r").addComponent<Recorder>(j, "r");
  auto& c = GameObject::create("c").addComponent<Canceller>();
  c.victim = &r;
  j.take();
  // Both calls at 0.1 s fall due together, and the one scheduled first runs first, so Cancel must
  // be scheduled ahead of the Ping it is to stop.
  c.invoke("Cancel", 0.1f);
  r.invoke("Ping", 0.1f);
  r.invoke("Ping", 0.05f);  // earlier: runs before the cancel
  for (int f = 0; f < 30; ++f) engine.frame(kFrame);
  EXPECT_EQ(j.take(), (Lines{"r.Ping"}));
}

// The coroutine keeps references to both arguments across its waits, so the recorder and the
// journal must live until it is finished or stopped.
Routine waitThenPing(Recorder& r, Journal& j) {
  j.lines.push_back("begin");
  co_await NextFrame{};
  j.lines.push_back("next frame");
  co_await WaitSeconds{0.5};
  r.Ping();
}

TEST(Messaging, RoutinesRunAtOnceThenResumeAfterTheirWaits) {
  for (float scale : {1.f, 1.5f}) {
    Journal j;
    Engine engine;
    engine.setTimeScale(scale);
    auto& r = GameObject::create("o").addComponent<Recorder>(j, "r");
    j.take();
    r.startRoutine(waitThenPing(r, j));
    EXPECT_EQ(j.take(), (Lines{"begin"}));
    engine.frame(kFrame);
    EXPECT_EQ(j.take(), (Lines{"next frame"}));
    int frames = 0;
    // The loop looks at the lines without taking them, so the ping is still there for the check
    // below; the limit of 200 ends the test if it never comes.
    while (j.lines.empty() && frames < 200) {
      engine.frame(kFrame);
      ++frames;
    }
    EXPECT_EQ(j.take(), (Lines{"r.Ping"}));
    // The wait of 0.5 s takes 30 frames of 1/60 s, or 20 frames of 1/40 s at scale 1.5, counted
    // from the frame in which the wait began.
    EXPECT_EQ(frames, scale == 1.f ? 30 : 20) << "time scale " << scale;
  }
}

// A routine's state is kept in a block handed out again once the routine is over: routines run one after
// the other reuse one block, and each runs as before; one of a size past the kept ones comes from the heap
// and goes back to it.
TEST(Messaging, FinishedRoutinesHandTheirBlockToTheNextOne) {
  void* const first = RoutineFrames::take(200);
  RoutineFrames::give(first, 200);
  // The size differs from the 200 bytes handed back, yet the same block comes out: blocks are
  // reused by size group and not by exact size.
  void* const again = RoutineFrames::take(250);  // a like size
  EXPECT_EQ(again, first);
  RoutineFrames::give(again, 250);
  void* const big = RoutineFrames::take(1 << 20);
  RoutineFrames::give(big, 1 << 20);

  Journal j;
  Engine engine;
  auto& r = GameObject::create("o").addComponent<Recorder>(j, "r");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    j.take();
    r.startRoutine(waitThenPing(r, j));
    // One frame for NextFrame and 30 for the half second make 31, so 40 frames see the routine to
    // its end and free its block before the next round.
    for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    EXPECT_EQ(j.take(), (Lines{"begin", "next frame", "r.Ping"}));
  }
}

TEST(Messaging, RoutinesStopWhenTheirObjectIsHidden) {
  Journal j;
  Engine engine;
  GameObject& o = GameObject::create("o");
  auto& r = o.addComponent<Recorder>(j, "r");
  r.startRoutine(waitThenPing(r, j));
  j.take();
  // Hiding ends the routine for good: showing the object again on the next line does not resume
  // it, though 60 frames would be enough for its ping.
  o.setActive(false);
  o.setActive(true);
  for (int f = 0; f < 60; ++f) engine.frame(kFrame);
  EXPECT_EQ(j.take(), (Lines{"r.onDisable", "r.onEnable"})) << "the routine never pinged";
}

TEST(Messaging, ClassWideSlotsReadEmptyOnceTheirObjectIsDestroyed) {
  Journal j;
  Engine engine;
  GameObject& o = GameObject::create("o");
  Weak<Recorder> slot = &o.addComponent<Recorder>(j, "r");
  EXPECT_TRUE(slot);
  o.destroy();
  EXPECT_TRUE(slot) << "still there until the end of the frame";
  engine.frame(kFrame);
  EXPECT_FALSE(slot);
  EXPECT_EQ(slot.get(), nullptr);
}

TEST(Random, RangesKeepTheirBoundsAndRepeatForASeed) {
  // Equal seeds give equal sequences only while both generators are asked for the same draws in
  // the same order, so each draw from a is matched by one from b.
  Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    // The upper bound of an int range is left out, so 6 is the highest value; seeing both 3 and 6
    // shows that the ends do come up. The float range may reach its upper bound.
    sawLow |= v == 3;
    sawHigh |= v == 6;
    ASSERT_EQ(v, b.range(3, 7));
    const float f = a.range(-1.f, 2.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 2.f);
    ASSERT_EQ(f, b.range(-1.f, 2.f));
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its lower end";
}

}  // namespace
}  // namespace nock::test
