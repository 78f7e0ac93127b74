// A whole story level won without a pointer: the headless game is driven by a script of keys alone, and by
// one of gamepad buttons, stick and trigger alone. The help panel's play button is reached by the focus,
// each arrow is drawn, aimed up at the bull's-eye and shot as a player holding the keys would, and between
// the two the game is paused, a setting of the pause panel changed by the focus, and play resumed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

#ifndef NOCK_GAME_BINARY
#error "NOCK_GAME_BINARY must name the game's executable"
#endif

namespace nock::test {
namespace {

// Level 1 needs 15 points; its target stands 34 m out in the first-person view. Held for 16 frames, the aim
// moves the draw up by 16/60 s x 0.4 = 0.107 of the window: the bow rises 5.3 degrees, onto the bull's-eye.
// The draw is held well past the 0.45 s that full power takes.
struct LevelCase {
  const char* name;
  const char* device;  // what the trace says the player used
  const char* help;    // the start of the help panel's first step in that device's words
  const char* script;
};

constexpr const char* kKeyboard = R"(until state StartUp
# the play button is offered after a few seconds; the first Tab shows the focus, the second moves it on
wait 4
key tab
key tab
key return
frames 2
keydown space
frames 2
keydown up
frames 16
keyup up
frames 40
keyup space
wait 3
# pause: the pause brings up an advertisement, which the back key closes; on the pause panel the focus
# goes to the sensitivity slider and steps it up; the back key again resumes
key escape
frames 5
key escape
frames 5
key down
key right
key escape
frames 5
keydown space
frames 2
keydown w
frames 16
keyup w
frames 40
keyup space
until active Panel_Success timeout 20
quit
)";

constexpr const char* kGamepad = R"(until state StartUp
wait 4
pad button right shoulder
pad button dpad right
pad button south
frames 2
pad trigger 1
frames 2
pad stick 0 1
frames 16
pad stick 0 0
frames 40
pad trigger 0
wait 3
# start pauses; the east button closes the advertisement the pause brings up; the d-pad steps the
# sensitivity slider up; the east button again resumes
pad button start
frames 5
pad button east
frames 5
pad button dpad down
pad button dpad right
frames 5
pad button east
frames 5
pad trigger 0.8
frames 2
pad hold dpad up
frames 16
pad release dpad up
frames 40
pad trigger 0.1
until active Panel_Success timeout 20
quit
)";

class LevelByKeys : public ::testing::TestWithParam<LevelCase> {};

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST_P(LevelByKeys, WinsTheFirstLevelWithoutAPointer) {
  const LevelCase& c = GetParam();
  TempDir dir("nock-level-keys");
  const std::filesystem::path script = dir.path() / "script.txt";
  const std::filesystem::path trace = dir.path() / "trace.jsonl";
  std::ofstream(script) << c.script;
  const std::string command = std::string("'") + NOCK_GAME_BINARY + "' --headless --level 1 --data-dir '" +
                              (dir.path() / "data").string() + "' --script '" + script.string() + "' --events '" +
                              trace.string() + "' > '" + (dir.path() / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) EXPECT_FALSE(has(l, "\"ev\":\"error\"")) << l;
  EXPECT_EQ(status, 0);

  std::vector<std::string> focus, devices, states;
  int hits = 0, tens = 0, throws = 0, success = 0, helpWords = 0, savesWhilePaused = 0;
  bool paused = false;
  for (const std::string& l : lines) {
    if (has(l, "\"ev\":\"focus\"")) focus.push_back(l.substr(l.find("\"obj\":")));
    if (has(l, "\"ev\":\"device\"")) devices.push_back(l.substr(l.find("\"device\":")));
    if (has(l, "\"ev\":\"throw\"")) ++throws;
    if (has(l, "\"ev\":\"state\"")) {
      states.push_back(l.substr(l.find("\"state\":\"") + 9));
      paused = has(l, "\"Paused\"");
    }
    if (paused && has(l, "\"ev\":\"save\"")) ++savesWhilePaused;
    if (has(l, "\"ev\":\"hit\"")) ++hits;
    if (has(l, "\"ev\":\"hit\",\"score\":10,")) ++tens;
    if (has(l, "\"ev\":\"log\",\"text\":\"success\"")) ++success;
    if (has(l, "\"ev\":\"text\",\"obj\":\"Text\",\"text\":\"" + std::string(c.help))) ++helpWords;
    EXPECT_FALSE(has(l, "\"obj\":\"Panel_Fail\"") && has(l, "\"on\":true")) << l;
  }
  // The help panel's controls in reading order: the check box, then the play button beside it; on the pause
  // panel the first control, the sensitivity slider, whose step is saved at once.
  EXPECT_EQ(focus, (std::vector<std::string>{"\"obj\":\"ToggleNoShowAgain\"}", "\"obj\":\"Play_Button\"}",
                                             "\"obj\":\"sensivitySlider\"}"}));
  EXPECT_EQ(savesWhilePaused, 1);
  // Nothing but the one device was taken up, and the help panel said how to shoot with it.
  EXPECT_EQ(devices, std::vector<std::string>{std::string("\"device\":\"") + c.device + "\"}"});
  EXPECT_EQ(states, (std::vector<std::string>{"StartUp\"}", "InGame\"}", "Paused\"}", "InGame\"}", "Complete\"}"}));
  EXPECT_EQ(throws, 2);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(tens, 2);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(helpWords, 1);
}

INSTANTIATE_TEST_SUITE_P(Story, LevelByKeys,
                         ::testing::Values(LevelCase{"Keyboard", "keyboard", "Hold space to draw", kKeyboard},
                                           LevelCase{"Gamepad", "gamepad", "Hold a trigger to draw", kGamepad}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nock::test
