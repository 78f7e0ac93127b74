/*
 * Runs small scripts through the real ScriptRunner and Engine against a host that only writes down
 * what it is asked to do. ScriptRun joins the three: go() loads a script, lets the runner act
 * before each frame, steps the engine and adds a "|" to the host's list. The tests compare that
 * list, so they check both which calls were made and in which frame they fell. Errors are checked
 * through the runner's message and, in some tests, through the engine's trace.
 */
#include <gtest/gtest.h>

#include "app/script.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace nock {
namespace {

// Records what the runner asked of the game, frame by frame.
class FakeHost : public ScriptHost {
 public:
  std::vector<std::string> calls;
  std::string* frameTag = nullptr;
  // A size that turns the fractions used in the scripts into whole pixels: 0.5 0.2 becomes
  // 500,100.
  glm::vec2 screenSize() const override { return {1000, 500}; }
  void pointerDown(glm::vec2 p) override { calls.push_back("down " + xy(p)); }
  void pointerMove(glm::vec2 p) override { calls.push_back("move " + xy(p)); }
  void pointerUp() override { calls.push_back("up"); }
  // The comma expression records the call and yields true, but only for a known name. For others
  // the result is false and the list stays untouched, which the runner reports as an unknown key.
  bool keyDown(const std::string& n) override { return known(n) && (calls.push_back("keydown " + n), true); }
  bool keyUp(const std::string& n) override { return known(n) && (calls.push_back("keyup " + n), true); }
  void typeText(const std::string& t) override { calls.push_back("type " + t); }
  bool padButton(const std::string& n, bool down) override {
    // The one name this host refuses, used to test the error for an unknown button.
    if (n == "triangle") return false;
    calls.push_back(std::string(down ? "pad down " : "pad up ") + n);
    return true;
  }
  // std::to_string writes six decimals, so 0.5 appears as 0.500000 in the expected lists.
  void padStick(glm::vec2 d) override { calls.push_back("stick " + std::to_string(d.x) + "," + std::to_string(d.y)); }
  void padTrigger(float p) override { calls.push_back("trigger " + std::to_string(p)); }
  // Only an object named Restart has a place to click, at 100,50. Others give no value.
  std::optional<glm::vec2> controlCentre(GameObject& o) const override {
    if (o.name() == "Restart") return glm::vec2(100, 50);
    return std::nullopt;
  }
  bool setPref(const std::string& k, const std::string& t, const std::string& v) override {
    // The brackets make blanks at either end of the value visible, and an empty value too.
    calls.push_back("pref " + k + " " + t + " [" + v + "]");
    return true;
  }
  bool screenshot(const std::string& n) override {
    calls.push_back("shot " + n);
    return true;
  }
  // Must match the step that go() passes to engine.frame(), since the tests count on waits in
  // seconds coming out as whole numbers of these frames.
  double frameSeconds() const override { return 1.0 / 60.0; }

 private:
  static bool known(const std::string& n) { return n == "escape" || n == "r" || n == "y"; }
  static std::string xy(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

struct ScriptRun {
  Engine engine;
  FakeHost host;
  // Declared after the engine and the host because it is constructed from both.
  ScriptRunner runner{engine, host};
  std::vector<std::string> trace;
  int frames = 0;
  ScriptRun() {
    engine.trace().addListener([this](std::string_view, std::string_view, std::string_view l) { trace.emplace_back(l); });
    // The order matters: "load 0" and "load 1" pick scenes by their place in this registration.
    engine.registerScene("Menu", [] {});
    engine.registerScene("1_Arcade", [] { GameObject::create("Restart"); });
  }
  // Runs the script to its end, marking each frame in the host's call list.
  bool go(const std::string& script, int maxFrames = 10000) {
    std::string error;
    // A script that does not parse ends here, with no frame run and nothing in the host's list.
    if (!runner.load(script, error)) return false;
    while (!runner.finished() && frames < maxFrames) {
      runner.beforeFrame();
      // beforeFrame() may carry out the last commands. Leaving here keeps a frame that no command
      // asked for out of the count and the list.
      if (runner.finished()) break;
      engine.frame(1.0 / 60.0);
      host.calls.push_back("|");
      ++frames;
    }
    return !runner.failed();
  }
};

TEST(Script, MalformedLinesAreRefusedWithTheirNumberBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"frames 2\nwait\n", "line 2: wait takes seconds"},
      {"# comment\n\npress 0.5\n", "line 3: press takes x and y from 0 to 1"},
      {"press 1.5 0.5", "line 1: press takes x and y from 0 to 1"},
      {"frames -1", "line 1: frames takes a count"},
      {"jump 3", "line 1: unknown command \"jump\""},
      {"setpref Levels int seven", "line 1: setpref int value must be a whole number"},
      {"setpref Levels bool 1", "line 1: setpref type must be int, float or string"},
      {"screenshot ../../etc/x", "line 1: screenshot takes a plain file name"},
      {"until hit 10 timeout soon", "line 1: timeout takes seconds"},
      {"release now", "line 1: release takes nothing"},
      {"pad", "line 1: pad takes stick X Y, trigger PULL, or button|hold|release BUTTON"},
      {"pad wiggle", "line 1: pad takes stick X Y, trigger PULL, or button|hold|release BUTTON"},
      {"pad stick 0.5", "line 1: pad stick takes x and y from -1 to 1"},
      {"pad stick 0 1.5", "line 1: pad stick takes x and y from -1 to 1"},
      {"pad trigger -0.1", "line 1: pad trigger takes a pull from 0 to 1"},
      {"pad trigger 1 1", "line 1: pad trigger takes a pull from 0 to 1"},
      {"frames 1\npad button", "line 2: pad button takes a button name"},
      {"pad hold", "line 1: pad hold takes a button name"},
  };
  for (const Case& c : cases) {
    ScriptRun r;
    EXPECT_FALSE(r.go(c.script)) << c.script;
    EXPECT_EQ(r.runner.error(), c.error);
    // Some cases start with a valid "frames" line. An empty list shows that it did not run either,
    // so the whole script is checked first.
    EXPECT_TRUE(r.host.calls.empty()) << c.script;
  }
}

TEST(Script, PointerCommandsUseWindowFractionsFromTheBottomLeft) {
  ScriptRun r;
  ASSERT_TRUE(r.go("press 0.5 0.2  # draw\nframes 2\nmove 0.25 0.1\nrelease\nframes 1\n"));
  // A press moves the pointer to the spot before pressing. On the 1000 by 500 screen, 0.25 0.1
  // becomes 250,50.
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"move 500,100", "down 500,100", "|", "|", "move 250,50", "up", "|"}));
}

TEST(Script, PressAndReleaseWithoutAFrameBetweenLandInOneFrame) {
  ScriptRun r;
  ASSERT_TRUE(r.go("press 0.5 0.5\nrelease\nframes 1"));
  // Both the press and the release come before the single "|", so the game meets a complete tap
  // within one frame.
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"move 500,250", "down 500,250", "up", "|"}));
}

TEST(Script, WaitCountsRealSecondsAndKeyTapsLastAFrame) {
  ScriptRun r;
  // At 60 frames a second 0.05 seconds is three frames. The key goes down, one frame passes, and
  // it comes up. The typing and the preferences need no frame, so no "|" follows them.
  ASSERT_TRUE(r.go("wait 0.05\nkey escape\ntype Robin Hood\nsetpref PlayerName string Robin Hood\nsetpref Levels int 7"));
  EXPECT_EQ(r.frames, 4);  // three frames of waiting, one with the key held
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"|", "|", "|", "keydown escape", "|", "keyup escape",
                                                    "type Robin Hood", "pref PlayerName string [Robin Hood]",
                                                    "pref Levels int [7]"}));
  ScriptRun bad;
  // This line is well formed. It fails when it runs, because the host does not know the key.
  EXPECT_FALSE(bad.go("key hyperspace"));
  EXPECT_EQ(bad.runner.error(), "line 1: unknown key \"hyperspace\"");
}

TEST(Script, PadCommandsDriveButtonsStickAndTrigger) {
  ScriptRun r;
  // "pad button" holds the button for one frame, like a key tap, while hold and release take no
  // frame of their own. A button name may have two words, as in "dpad up".
  ASSERT_TRUE(r.go("pad button south\npad hold dpad up\npad stick -1 0.5\npad trigger 1\nframes 1\n"
                   "pad release dpad up\npad trigger 0\nframes 1"));
  EXPECT_EQ(r.host.calls,
            (std::vector<std::string>{"pad down south", "|", "pad up south", "pad down dpad up",
                                      "stick -1.000000,0.500000", "trigger 1.000000", "|", "pad up dpad up",
                                      "trigger 0.000000", "|"}));
  for (const char* script : {"frames 1\npad button triangle", "frames 1\npad hold triangle"}) {
    ScriptRun bad;
    EXPECT_FALSE(bad.go(script));
    EXPECT_EQ(bad.runner.error(), "line 2: unknown pad button \"triangle\"") << script;
  }
}

TEST(Script, ClickPressesAShownControlAndRefusesOthers) {
  ScriptRun r;
  ASSERT_TRUE(r.go("load 1_Arcade\nframes 1\nclick Restart\nframes 1"));
  // The click moves to the centre the host gave, presses, lets one frame pass and releases. The
  // last "|" belongs to the closing "frames 1".
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"|", "move 100,50", "down 100,50", "|", "up", "|"}));

  // No scene is loaded here, so there is no object named Restart to find.
  ScriptRun missing;
  EXPECT_FALSE(missing.go("click Restart"));
  EXPECT_EQ(missing.runner.error(), "line 1: unknown object \"Restart\"");
  // The same message goes out as the last trace event, with its quotes escaped.
  EXPECT_NE(missing.trace.back().find(R"("ev":"error","text":"line 1: unknown object \"Restart\"")"), std::string::npos);
}

TEST(Script, UntilWaitsForAnEventAndItsValueOrTimesOut) {
  ScriptRun r;
  ASSERT_TRUE(r.go("load 1_Arcade\nuntil scene 1_Arcade timeout 1\nprobe Restart"));
  // The wait ends after the one frame in which the scene event arrives, and the probe then needs
  // no further frame.
  EXPECT_EQ(r.frames, 1);
  ASSERT_FALSE(r.trace.empty());
  EXPECT_NE(r.trace.back().find(R"("ev":"probe","obj":"Restart","pos":[0,0,0],"rot":[0,0,0],"active":true)"),
            std::string::npos) << r.trace.back();

  ScriptRun slow;
  // The scene event that does arrive names 1_Arcade, which does not satisfy a wait for Menu. The
  // timeout of 0.5 seconds runs out after 30 frames.
  EXPECT_FALSE(slow.go("load 1_Arcade\nuntil scene Menu timeout 0.5"));
  EXPECT_EQ(slow.runner.error(), "line 2: timed out waiting for scene Menu");
  EXPECT_EQ(slow.frames, 30);
}

// Shows an object on its third frame.
class LateShow : public Behaviour<LateShow> {
 public:
  GameObject* target = nullptr;
  int frames = 0;

 protected:
  void update() override {
    // Compares for equality, so the object is switched on once and not on every later frame.
    if (++frames == 3) target->setActive(true);
  }
};

TEST(Script, UntilActiveWaitsForTheObjectToBeShown) {
  auto scene = [](bool shown) {
    // The flag is captured by value because the engine runs this builder after the outer lambda
    // has returned.
    return [shown] {
      GameObject& button = GameObject::create("Play_Button");
      button.setActive(false);  // hidden at start: not what a script waits for
      if (shown) GameObject::create("Panel").addComponent<LateShow>().target = &button;
    };
  };
  ScriptRun hidden;
  hidden.engine.registerScene("Panels", scene(false));
  // The button exists the whole time but stays inactive, so its mere presence must not end the
  // wait.
  EXPECT_FALSE(hidden.go("load Panels\nuntil active Play_Button timeout 0.2"));
  EXPECT_EQ(hidden.runner.error(), "line 2: timed out waiting for active Play_Button");

  ScriptRun shown;
  shown.engine.registerScene("Panels", scene(true));
  EXPECT_TRUE(shown.go("load Panels\nuntil active Play_Button timeout 1"));
  // One frame more than the three updates that LateShow counts.
  EXPECT_EQ(shown.frames, 4);
}

TEST(Script, LoadsByNameOrIndexAndStopsOnUnknownScenes) {
  ScriptRun r;
  // By index, 1 is the arcade scene and 0 the menu, so the menu must be the active scene at the
  // end.
  ASSERT_TRUE(r.go("load 1\nframes 1\nload 0\nframes 1"));
  EXPECT_EQ(r.engine.activeSceneName(), "Menu");
  ScriptRun bad;
  EXPECT_FALSE(bad.go("load Nowhere"));
  EXPECT_EQ(bad.runner.error(), "line 1: no scene named \"Nowhere\"");
}

TEST(Script, GameCommandsRunAsTasksUntilDone) {
  struct Countdown : ScriptTask {
    int left;
    explicit Countdown(int n) : left(n) {}
    // Compares before it counts down: starting from 3 it answers false three times and true on the
    // fourth call, so three frames pass.
    bool advance(std::string&) override { return left-- <= 0; }
  };
  ScriptRun r;
  r.runner.addCommand("aim", [](const ScriptLine& line, std::string& error) -> std::unique_ptr<ScriptTask> {
    // The arguments leave out the command's own name, so "aim 10" has one. A wrong count is
    // reported by setting the error and returning no task.
    if (line.args.size() != 1) {
      error = "aim takes a ring";
      return nullptr;
    }
    return std::make_unique<Countdown>(3);
  });
  // The quit ends the script, so the 100 frames after it are not run and the count stays at 3.
  ASSERT_TRUE(r.go("aim 10\nquit\nframes 100"));
  EXPECT_EQ(r.frames, 3);
  EXPECT_TRUE(r.runner.quitRequested());
}


// A wait, a frame count or an until timeout beyond one hour would keep the run going for ever: refused
// before anything runs, and the refusal is in the trace as an error event.
TEST(Script, WaitsAndFrameCountsBeyondTheLimitsAreRefused) {
  struct Case {
    const char* script;
    const char* error;  // empty: accepted
  };
  // The limits themselves are allowed, as the last case shows. 216000 frames are 3600 seconds at
  // 60 a second. The twenty-digit count fits no 64-bit integer, yet it must be reported as too
  // large and not as malformed.
  const Case cases[] = {
      {"wait 1e30", "line 1: wait is at most 3600 seconds"},
      {"wait 3600.5", "line 1: wait is at most 3600 seconds"},
      {"frames 2147483647", "line 1: frames is at most 216000"},
      {"frames 99999999999999999999", "line 1: frames is at most 216000"},
      {"frames 216001", "line 1: frames is at most 216000"},
      {"until hit 10 timeout 1e30", "line 1: timeout is at most 3600 seconds"},
      {"until hit timeout 3601", "line 1: timeout is at most 3600 seconds"},
      {"wait 3600\nframes 216000\nuntil hit timeout 3600", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptRun r;
    std::string error;
    // Only load() is called, so the accepted case does not have to sit through its hour of frames.
    EXPECT_EQ(r.runner.load(c.script, error), *c.error == 0);
    EXPECT_EQ(error, c.error);
    if (*c.error) {
      ASSERT_EQ(r.trace.size(), 1u);
      EXPECT_NE(r.trace[0].find(std::string(R"("ev":"error","text":")") + c.error + "\""), std::string::npos)
          << r.trace[0];
    }
  }
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  ScriptRun r;
  // The literal is split because a hex escape takes in every hex digit that follows: the f of
  // "frames" would otherwise join \xBF.
  ASSERT_TRUE(r.go("\xEF\xBB\xBF" "frames 2\nrelease")) << r.runner.error();
  EXPECT_EQ(r.host.calls, (std::vector<std::string>{"|", "|", "up"}));
  ScriptRun inside;  // only before the first line: further in it is a stray character
  EXPECT_FALSE(inside.go("frames 1\n\xEF\xBB\xBF" "frames 2"));
}

// A string value is everything after the key and the type, whatever the key is called.
TEST(Script, SetprefStringTakesTheTextAfterKeyAndType) {
  struct Case {
    const char* line;
    const char* call;
  };
  // Blanks around the value are dropped while those inside it stay, and a missing value becomes an
  // empty string. The case with "string" three times shows that the type is found by its position
  // and not by searching for the word.
  const Case cases[] = {
      {"setpref mystringkey string hello", "pref mystringkey string [hello]"},
      {"setpref string string string", "pref string string [string]"},
      {"setpref PlayerName string   Robin  of  Locksley ", "pref PlayerName string [Robin  of  Locksley]"},
      {"setpref PlayerName string", "pref PlayerName string []"},
      {"setpref Levels int 7", "pref Levels int [7]"},
  };
  for (const Case& c : cases) {
    ScriptRun r;
    ASSERT_TRUE(r.go(c.line)) << r.runner.error();
    EXPECT_EQ(r.host.calls, std::vector<std::string>{c.call});
  }
}

}  // namespace
}  // namespace nock
