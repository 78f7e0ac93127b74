// The camera rig in the real game, in a window on a virtual display: a script shoots, probes the camera
// and the arrow after every frame, and switches the views with the interface's view button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace {

namespace fs = std::filesystem;

struct Probe {
  int frame = 0;
  std::string obj;
  glm::vec3 pos{0.f}, rot{0.f};
};

struct GameRun {
  std::vector<Probe> probes;
  std::vector<int> hits;
  std::vector<std::string> errors;
};

glm::vec3 vecAfter(const std::string& line, const std::string& key) {
  glm::vec3 v(0.f);
  const size_t at = line.find("\"" + key + "\":[");
  if (at != std::string::npos) std::sscanf(line.c_str() + at + key.size() + 4, "%f,%f,%f", &v.x, &v.y, &v.z);
  return v;
}

std::string textAfter(const std::string& line, const std::string& key) {
  const std::string k = "\"" + key + "\":\"";
  const size_t at = line.find(k);
  if (at == std::string::npos) return {};
  const size_t from = at + k.size();
  return line.substr(from, line.find('"', from) - from);
}

class CameraWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of each test's own: ctest runs the two side by side.
    dir_ = fs::temp_directory_path() /
           (std::string("nock-t7-camera-window-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the game in a window under Xvfb with the script; the trace's probes, hits and errors come back.
  GameRun play(const std::string& script) {
    const fs::path scriptFile = dir_ / "script.txt", events = dir_ / "events.jsonl";
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string(NOCK_XVFB_RUN) + " -a " + NOCK_BINARY + " --data-dir " +
                            (dir_ / "data").string() + " --script " + scriptFile.string() + " --events " +
                            events.string() + " --shots " + dir_.string() + " > " + (dir_ / "out.txt").string() +
                            " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0) << "the game's run failed; see its output";
    GameRun run;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
      const std::string ev = textAfter(line, "ev");
      int frame = 0;
      std::sscanf(line.c_str(), "{\"f\":%d", &frame);
      if (ev == "probe") run.probes.push_back({frame, textAfter(line, "obj"), vecAfter(line, "pos"), vecAfter(line, "rot")});
      if (ev == "hit") run.hits.push_back(frame);
      if (ev == "error") run.errors.push_back(textAfter(line, "text"));
    }
    return run;
  }

  static std::string start() {
    return "setpref ArcadeSkipHelp int 1\nsetpref Levels int 1\nload 1_Arcade\nframes 3\n";
  }

  fs::path dir_;
};

void expectNear(glm::vec3 a, glm::vec3 b, float tolerance, const std::string& what) {
  EXPECT_LT(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against ("
                                           << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(CameraWindowTest, FirstPersonViewFollowsTheArrowToTheTargetWithoutJitter) {
  std::ostringstream s;
  s << start() << "press 0.5 0.5\nframes 1\nmove 0.5 0.6\nframes 30\nrelease\n";
  for (int i = 0; i < 70; ++i) s << "probe Main Camera\nprobe Arrow\nframes 1\n";
  s << "quit\n";
  const GameRun run = play(s.str());
  ASSERT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.hits.size(), 1u) << "the shot goes into the target";
  const int hitFrame = run.hits[0];

  // Pairs of camera and arrow, frame by frame, from the release up to the frame before the hit pause.
  std::vector<glm::vec3> cam, arrow;
  for (size_t i = 0; i + 1 < run.probes.size(); i += 2) {
    ASSERT_EQ(run.probes[i].obj, "Main Camera");
    ASSERT_EQ(run.probes[i + 1].obj, "Arrow");
    if (run.probes[i].frame >= hitFrame) break;
    cam.push_back(run.probes[i].pos);
    arrow.push_back(run.probes[i + 1].pos);
  }
  // The first probe is taken before the release frame: the camera is still on the bow.
  ASSERT_GT(cam.size(), 20u);
  for (size_t i = 1; i < cam.size(); ++i) {
    SCOPED_TRACE(i);
    // The trace prints eight significant digits; the camera sits exactly at its offset.
    expectNear(cam[i] - arrow[i], {2.5f, 0.5f, 0.f}, 1e-4f, "offset to the arrow");
    if (i < 2) continue;
    const glm::vec3 d = cam[i] - cam[i - 1];
    EXPECT_LT(d.x, 0.f) << "the camera moves on along the flight on every frame";
    EXPECT_LT(glm::length(d), 3.f);
    EXPECT_LT(std::abs(d.z), 1e-4f) << "no sideways shake";
  }
}

TEST_F(CameraWindowTest, ViewButtonReturnsTheCameraExactlyToItsPlaces) {
  std::ostringstream s;
  s << start() << "probe Main Camera\naim 10\n";
  // Inside the hit pause the rig holds still, so each probe shows the placement the switch gave.
  for (int i = 0; i < 4; ++i) s << "click SwitchViewMode\nframes 1\nprobe Main Camera\nclick SwitchViewMode\nframes 1\nprobe Main Camera\n";
  s << "wait 3\nclick SwitchViewMode\nwait 2\nprobe Main Camera\nquit\n";
  const GameRun run = play(s.str());
  ASSERT_TRUE(run.errors.empty()) << run.errors.front();
  ASSERT_EQ(run.probes.size(), 10u);
  const Probe& onBow = run.probes[0];
  const Probe& firstSide = run.probes[1];
  // The scene's side view of a 16:9 window, worked by hand: the pivot 2.5 m beyond the farthest face
  // (x = -11.3), the bow at x = 34, the view turned 20 degrees, so the settled size is
  // 1.15 * 45.3 * cos 20 / (2 * 16 / 9) = 13.768, and the bow's line (1.5 m) sits 38 % up the view:
  // y = 1.5 + 0.24 * 13.768.
  const glm::vec3 kTurn{0.f, 340.f, 0.f};
  EXPECT_NEAR(firstSide.pos.y, 4.804f, 2e-3f);
  EXPECT_EQ(firstSide.pos.z, -21.5f);
  expectNear(firstSide.rot, kTurn, 1e-3f, "turn of the side view");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Probe& side = run.probes[static_cast<size_t>(1 + 2 * i)];
    const Probe& back = run.probes[static_cast<size_t>(2 + 2 * i)];
    EXPECT_EQ(side.pos, firstSide.pos);
    EXPECT_EQ(side.rot, firstSide.rot);
    EXPECT_EQ(back.pos, onBow.pos);
    EXPECT_EQ(back.rot, onBow.rot);
  }
  // In play the side view keeps to its line; placed where the slide settles, it stays there through the
  // next arrow's zoom.
  const Probe& slid = run.probes.back();
  EXPECT_NEAR(slid.pos.x, firstSide.pos.x, 0.05f);
  EXPECT_EQ(slid.pos.y, firstSide.pos.y);
  EXPECT_EQ(slid.pos.z, -21.5f);
  EXPECT_EQ(slid.rot, firstSide.rot);
}

}  // namespace
