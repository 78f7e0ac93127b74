/*
 * Pins down when the engine calls a component's callbacks: on waking and enabling, within a frame,
 * on destruction, through inactive parents, while a scene is built and for templates. Recorders
 * write their callbacks into a Journal, and take() hands over the lines gathered so far and
 * empties it, so an expectation covers just what happened since the previous take.
 * GameObject::create is given no engine, so a test constructs its Engine before its objects. The
 * step counts rest on a fixed step of 0.02 s of scaled time.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "recorder.h"

namespace nock::test {
namespace {

using Lines = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60.0;

TEST(Lifecycle, OneFrameRunsTheCallbacksInTheFrameOrder) {
  Journal j;
  Engine engine;
  GameObject& o = GameObject::create("a");
  // The false puts start and the per-frame callbacks into the journal; the default leaves them
  // out, as the expectations of the other tests show.
  o.addComponent<Recorder>(j, "a", false);
  EXPECT_EQ(j.take(), (Lines{"a.awake", "a.onEnable"}));
  engine.frame(0.02);  // exactly one fixed step
  EXPECT_EQ(j.take(), (Lines{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
  engine.frame(0.02);
  EXPECT_EQ(j.take(), (Lines{"a.fixedUpdate", "a.update", "a.lateUpdate"}));
  o.destroy();
  EXPECT_TRUE(j.take().empty()) << "destroying waits for the end of the frame";
  // No time passes, so no fixed step runs, yet update and lateUpdate still come before the object
  // is removed at the end of the frame.
  engine.frame(0.0);
  EXPECT_EQ(j.take(), (Lines{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
}

TEST(Lifecycle, DeactivatingASubtreeDisablesOnlyWhatWasEnabled) {
  Journal j;
  Engine engine;
  GameObject& root = GameObject::create("root");
  GameObject& kid = GameObject::create("kid");
  kid.transform().setParent(&root.transform());
  root.addComponent<Recorder>(j, "root");
  auto& off = kid.addComponent<Recorder>(j, "off");
  off.setEnabled(false);
  kid.addComponent<Recorder>(j, "kid");
  EXPECT_EQ(j.take(), (Lines{"root.awake", "root.onEnable", "off.awake", "off.onEnable", "off.onDisable", "kid.awake",
                             "kid.onEnable"}));
  // The component named off was disabled already, so it gets no second onDisable.
  root.setActive(false);
  EXPECT_EQ(j.take(), (Lines{"root.onDisable", "kid.onDisable"}));
  EXPECT_FALSE(kid.activeInHierarchy());
  // The kid is already inactive through its parent, so this logs nothing; it clears the kid's own
  // flag, which still holds when the parent comes back.
  kid.setActive(false);
  root.setActive(true);
  EXPECT_EQ(j.take(), (Lines{"root.onEnable"})) << "a child that is inactive in itself stays off";
}

TEST(Lifecycle, ActivationWakesSleepingComponentsOnceAndEnablesInOrder) {
  Journal j;
  Engine engine;
  GameObject& root = GameObject::create("root");
  GameObject& kid = GameObject::create("kid");
  kid.transform().setParent(&root.transform());
  // The root goes inactive before the Recorders are added, which holds back their awake until the
  // activation below.
  root.setActive(false);
  kid.addComponent<Recorder>(j, "kid");
  auto& off = kid.addComponent<Recorder>(j, "off");
  off.setEnabled(false);
  EXPECT_TRUE(j.take().empty()) << "an inactive object's components are not woken";
  EXPECT_FALSE(kid.activeInHierarchy());
  EXPECT_TRUE(kid.activeSelf());

  // Waking depends on the object being active and not on the component's own switch: off wakes
  // here but gets no onEnable.
  root.setActive(true);
  EXPECT_EQ(j.take(), (Lines{"kid.awake", "kid.onEnable", "off.awake"}));
  root.setActive(false);
  EXPECT_EQ(j.take(), (Lines{"kid.onDisable"}));
  root.setActive(true);
  EXPECT_EQ(j.take(), (Lines{"kid.onEnable"})) << "awake runs only once";
  off.setEnabled(true);
  EXPECT_EQ(j.take(), (Lines{"off.onEnable"}));
}

TEST(Lifecycle, StartRunsRightBeforeTheFirstUpdateAlsoWhenEnabledLater) {
  Journal j;
  Engine engine;
  GameObject& o = GameObject::create("o");
  auto& r = o.addComponent<Recorder>(j, "r", false);
  r.setEnabled(false);
  j.take();
  engine.frame(kFrame);
  EXPECT_TRUE(j.take().empty());
  r.setEnabled(true);
  // Two frames of 1/60 s add up to 0.033 s, past one fixed step of 0.02 s, so a fixedUpdate falls
  // into this frame and start has to come before that too.
  engine.frame(kFrame);
  EXPECT_EQ(j.take(), (Lines{"r.onEnable", "r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

// Switches its targets on from its update, once they are given.
class Switcher : public Behaviour<Switcher> {
 public:
  explicit Switcher(Journal& j) : journal_(&j) {}
  std::vector<Component*> targets;

 protected:
  void update() override {
    // Without targets nothing is logged, so steady frames leave no line of this component;
    // clearing the list below makes it act once per assignment.
    if (targets.empty()) return;
    journal_->add("s", "update");
    for (Component* c : targets) c->setEnabled(true);
    targets.clear();
  }

 private:
  Journal* journal_;
};

// A component that leaves every frame callback as it is.
class Idle : public Behaviour<Idle> {};

// Components switched on by another one's update take their turn in that same frame when they come after
// it in creation order, and from the next frame when they come before it; a late update needs a start.
TEST(Lifecycle, ComponentsSwitchedOnMidFrameTakeTheirTurnInCreationOrder) {
  struct Case {
    const char* name;
    bool switchFirst;
    Lines frame, next;
  };
  // In both cases b has started in an earlier frame, so it gets its lateUpdate in the switching
  // frame. e still needs its start, which comes with its update turn: when the switcher is last,
  // that turn has passed, and e gets neither start nor lateUpdate until the next frame.
  const Case cases[] = {
      {"switched on by a later component", false,
       {"s.update", "b.onEnable", "e.onEnable", "b.lateUpdate"},
       {"b.update", "e.start", "e.update", "b.lateUpdate", "e.lateUpdate"}},
      {"switched on by an earlier component", true,
       {"s.update", "b.onEnable", "e.onEnable", "b.update", "e.start", "e.update", "b.lateUpdate", "e.lateUpdate"},
       {"b.update", "e.update", "b.lateUpdate", "e.lateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal j;
    Engine engine;
    GameObject& o = GameObject::create("o");
    // Turns follow creation order, so creating the switcher here or after the others is what sets
    // up the case.
    Switcher* s = c.switchFirst ? &o.addComponent<Switcher>(j) : nullptr;
    auto& ran = o.addComponent<Recorder>(j, "b", false);  // has run, then switched off
    o.addComponent<Idle>();
    auto& never = o.addComponent<Recorder>(j, "e", false);  // never ran
    never.setEnabled(false);
    if (!s) s = &o.addComponent<Switcher>(j);
    // This frame gives b its start, which is what tells it apart from e once both are switched
    // off. Frames of zero length keep fixed steps out of the journal.
    engine.frame(0.0);
    ran.setEnabled(false);
    engine.frame(0.0);  // a steady frame: everything live has started
    j.take();
    s->targets = {&ran, &never};
    engine.frame(0.0);
    EXPECT_EQ(j.take(), c.frame);
    engine.frame(0.0);
    EXPECT_EQ(j.take(), c.next);
  }
}

TEST(Lifecycle, SceneBatchWakesEveryComponentAfterTheWholeSceneExists) {
  Journal j;
  Engine engine;
  // While the builder runs, addComponent wakes nothing, unlike on a live object outside a scene
  // build. An awake can therefore count on objects that are built later in the same scene.
  engine.registerScene("s", [&] {
    GameObject& a = GameObject::create("a");
    a.addComponent<Recorder>(j, "a");
    j.lines.push_back("built a");
    GameObject& b = GameObject::create("b");
    b.addComponent<Recorder>(j, "b");
    j.lines.push_back("built b");
  });
  ASSERT_TRUE(engine.loadSceneNow("s"));
  EXPECT_EQ(j.take(), (Lines{"built a", "built b", "a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  struct Case {
    float scale;
    int frames;
    int steps;
  };
  // Sixty frames make one second of real time; at scale 1.5 that is 1.5 s of game time, or 75
  // steps of 0.02 s. At scale 0 no step runs, but update is still called in each frame.
  for (Case c : {Case{1.f, 60, 50}, Case{1.5f, 60, 75}, Case{0.f, 60, 0}, Case{0.5f, 60, 25}}) {
    Journal j;
    Engine engine;
    auto& r = GameObject::create("o").addComponent<Recorder>(j, "r");
    engine.setTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) engine.frame(kFrame);
    EXPECT_EQ(r.fixedUpdates, c.steps) << "time scale " << c.scale;
    EXPECT_EQ(r.updates, c.frames);
  }
}

TEST(Lifecycle, AStalledFrameIsClampedSoDelaysAreNotSkipped) {
  Journal j;
  Engine engine;
  auto& r = GameObject::create("o").addComponent<Recorder>(j, "r");
  engine.frame(3.0);  // a three-second stall counts as 0.1 s
  // The 0.1 s hold five steps of 0.02 s; the full three seconds would have run 150.
  EXPECT_EQ(r.fixedUpdates, 5);
  EXPECT_FLOAT_EQ(engine.deltaTime(), 0.1f);
}

TEST(Lifecycle, TemplatesNeverRunAndCopiesWakeWithTheirChildren) {
  Journal j;
  Engine engine;
  GameObject& tpl = GameObject::createTemplate("Arrow");
  tpl.addComponent<Recorder>(j, "arrow");
  GameObject& head = GameObject::create("Head");
  // Head joins the template before it gets its Recorder. Added while Head was still a live object,
  // the Recorder would wake at once.
  head.transform().setParent(&tpl.transform());
  head.addComponent<Recorder>(j, "head");
  tpl.transform().setPosition({1, 2, 3});
  engine.frame(kFrame);
  EXPECT_TRUE(j.take().empty()) << "a template and what is put under it stay asleep";
  EXPECT_TRUE(head.isTemplate());
  EXPECT_EQ(GameObject::find("Arrow"), nullptr);

  GameObject& copy = GameObject::instantiate(tpl);
  EXPECT_EQ(j.take(), (Lines{"arrow.awake", "arrow.onEnable", "head.awake", "head.onEnable"}));
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
  ASSERT_EQ(copy.childCount(), 1);
  EXPECT_EQ(copy.child(0).name(), "Head");
  EXPECT_NE(copy.child(0).getComponent<Recorder>(), head.getComponent<Recorder>());
  // The template has the same name but is not found by it, so the search gives the live copy.
  EXPECT_EQ(GameObject::find("Arrow"), &copy);
}

}  // namespace
}  // namespace nock::test
