// The frames-per-second readout on a real text label, driven by frames of chosen lengths.
#include "menus/HUDFPS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/ui/text.h"
#include "trace_log.h"

namespace nock::test {
namespace {

class FpsTest : public ::testing::Test {
 protected:
  FpsTest() {
    GameObject& o = GameObject::createUi("FpsReadout");
    label = &o.addComponent<Text>();
    label->setText("FPS");
    fps = &o.addComponent<HUDFPS>();
    trace.clear();
  }
  void frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
  }
  struct Readout {
    int frame;  // counted from the first frame of the run
    std::string text;
  };
  // Runs frames and collects each readout with the frame it came on. The test blanks the label after each
  // one, so that a readout of the same text still shows as a change.
  std::vector<Readout> run(int n, double seconds = 1.0 / 60.0) {
    std::vector<Readout> out;
    for (int i = 0; i < n; ++i) {
      trace.clear();
      engine.frame(seconds);
      ++frameNumber;
      if (!trace.lines("text").empty()) {
        out.push_back({frameNumber, label->text()});
        label->setText("-");
      }
    }
    return out;
  }
  static std::vector<int> framesOf(const std::vector<Readout>& r) {
    std::vector<int> out;
    for (const Readout& x : r) out.push_back(x.frame);
    return out;
  }
  static std::vector<std::string> textsOf(const std::vector<Readout>& r) {
    std::vector<std::string> out;
    for (const Readout& x : r) out.push_back(x.text);
    return out;
  }

  int frameNumber = 0;
  Engine engine;
  TraceLog trace{engine};
  Text* label = nullptr;
  HUDFPS* fps = nullptr;
};

TEST_F(FpsTest, ASteadySixtyFramesASecondReadsSixtyEveryHalfSecond) {
  EXPECT_TRUE(run(25).empty());
  EXPECT_EQ(label->text(), "FPS") << "the authored text stays until the first readout";
  const auto r = run(100);
  EXPECT_EQ(framesOf(r), (std::vector<int>{30, 60, 90, 120}));
  EXPECT_EQ(textsOf(r), (std::vector<std::string>(4, "FPS 60.0")));
}

// The interval runs on game time: at 1.5 times the speed a readout comes every third of a real second,
// and the per-frame rate is still the real one.
TEST_F(FpsTest, AtOneAndAHalfTimesTheSpeedAReadoutComesEveryTwentyFrames) {
  engine.setTimeScale(1.5f);
  const auto r = run(61);
  EXPECT_EQ(framesOf(r), (std::vector<int>{20, 40, 60}));
  EXPECT_EQ(textsOf(r), (std::vector<std::string>(3, "FPS 60.0")));
}

TEST_F(FpsTest, WhilePausedTheLabelKeepsItsLastReadoutAndNothingIsSampled) {
  ASSERT_EQ(run(40).size(), 1u);
  const std::string last = label->text();
  const int framesBefore = fps->frames;
  const float accumBefore = fps->accum, leftBefore = fps->timeleft;
  engine.setTimeScale(0.f);
  EXPECT_TRUE(run(300).empty());
  EXPECT_EQ(label->text(), last);
  EXPECT_EQ(fps->frames, framesBefore);
  EXPECT_FLOAT_EQ(fps->accum, accumBefore);
  EXPECT_FLOAT_EQ(fps->timeleft, leftBefore);
  engine.setTimeScale(1.f);
  const auto r = run(30);
  EXPECT_EQ(framesOf(r), (std::vector<int>{360})) << "the interval goes on where the pause left it";
  EXPECT_EQ(textsOf(r), (std::vector<std::string>{"FPS 60.0"}));
}

// The mean of the frames' rates, not the frames over the interval: two frames at 20 and four at 10 read
// 13.3, where counting frames would say 12.
TEST_F(FpsTest, TheReadoutIsTheMeanOfThePerFrameRates) {
  fps->updateInterval = 0.45f;
  EXPECT_TRUE(run(10).empty());  // before its first frame the readout takes the interval
  fps->accum = 0.f;
  fps->frames = 0;
  fps->timeleft = 0.45f;
  EXPECT_TRUE(run(2, 0.05).empty());
  EXPECT_TRUE(run(3, 0.1).empty());
  const auto r = run(1, 0.1);
  EXPECT_EQ(textsOf(r), (std::vector<std::string>{"FPS 13.3"}));
  EXPECT_EQ(fps->frames, 0);
  EXPECT_FLOAT_EQ(fps->accum, 0.f);
  EXPECT_FLOAT_EQ(fps->timeleft, 0.45f);
}

}  // namespace
}  // namespace nock::test
