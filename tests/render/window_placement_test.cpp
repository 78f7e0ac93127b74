// The remembered window: its text form, what a damaged file gives, and how a placement comes back on the
// displays there are today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/render/window_placement.h"
#include "temp_dir.h"

namespace nock {
namespace {

TEST(WindowPlacementText, RoundTripsAndRefusesDamagedText) {
  // The negative x is deliberate: a display to the left of the main one has such coordinates, so
  // the text form must keep the sign.
  const WindowPlacement p{{-40, 300}, {1600, 900}, true};
  const std::optional<WindowPlacement> back = parseWindowPlacement(formatWindowPlacement(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->position, p.position);
  EXPECT_EQ(back->size, p.size);
  EXPECT_TRUE(back->fullscreen);

  // Apart from the empty one, each text is a valid placement with a single fault, so a refusal
  // points at that one rule. Keep it that way when adding entries.
  const char* damaged[] = {
      "",                                                      // nothing remembered
      "x 10\ny 10\nwidth 800\nheight 600\n",                   // a field missing
      "x 10\ny 10\nwidth 800\nheight 600\nfullscreen 2\n",     // not a flag
      "x 10\ny 10\nwidth 800px\nheight 600\nfullscreen 0\n",   // not a number
      "x 10\ny 10\nwidth 100\nheight 600\nfullscreen 0\n",     // too small to read
      "x 10\ny 10\nwidth 800\nheight 600\nfullscreen 0\ndepth 3\n",  // something else
      "x10\ny 10\nwidth 800\nheight 600\nfullscreen 0\n",      // no separator
  };
  for (const char* text : damaged) EXPECT_FALSE(parseWindowPlacement(text)) << text;
  // Windows line ends are read the same.
  EXPECT_TRUE(parseWindowPlacement("x 1\r\ny 2\r\nwidth 800\r\nheight 600\r\nfullscreen 0\r\n"));
}

// position and size are what fitToDisplays() should return. Whether the window was full screen is
// left at its default and not compared.
struct FitCase {
  const char* what;
  WindowPlacement remembered;
  std::vector<DisplayArea> displays;
  glm::ivec2 position, size;
};

TEST(WindowPlacementFit, ComesBackOnTodaysDisplays) {
  const DisplayArea laptop{{0, 0}, {1920, 1080}};
  // Starts where the laptop's display ends and reaches to x = 4480, so a window from 2200 to 3480
  // lies wholly on it.
  const DisplayArea right{{1920, 0}, {2560, 1440}};
  // Centring 1280x720 on 1920x1080 gives (1920 - 1280) / 2 = 320 and (1080 - 720) / 2 = 180. The
  // window at x = 1500 would reach 2780, so it moves left to 1920 - 1280 = 640 and keeps its y.
  // The one at y = -500 still shows its lower 220 pixels, but its top is out of reach, so it is
  // centred instead of pushed down.
  const FitCase cases[] = {
      {"on its display: kept", {{100, 80}, {1280, 720}}, {laptop}, {100, 80}, {1280, 720}},
      {"on the second display: kept", {{2200, 100}, {1280, 720}}, {laptop, right}, {2200, 100}, {1280, 720}},
      {"the second display gone: centred on the first", {{2200, 100}, {1280, 720}}, {laptop}, {320, 180}, {1280, 720}},
      {"larger than the display: shrunk to it", {{0, 0}, {2560, 1440}}, {laptop}, {0, 0}, {1920, 1080}},
      {"partly off the right edge: brought back", {{1500, 100}, {1280, 720}}, {laptop}, {640, 100}, {1280, 720}},
      {"title bar above the display: centred", {{100, -500}, {1280, 720}}, {laptop}, {320, 180}, {1280, 720}},
      {"no displays known: kept", {{5000, 5000}, {1280, 720}}, {}, {5000, 5000}, {1280, 720}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowPlacement fitted = fitToDisplays(c.remembered, c.displays);
    EXPECT_EQ(fitted.position, c.position);
    EXPECT_EQ(fitted.size, c.size);
  }
}

TEST(WindowPlacementFile, LivesInTheConfigFolderAndSurvivesAWriteAndARead) {
  test::TempDir dir;
  // Set before the path is asked for, so the test writes into its own folder and not into the
  // user's settings.
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  const std::filesystem::path file = windowPlacementFile();
  EXPECT_EQ(file, dir.path() / "nock" / "window");
  EXPECT_FALSE(loadWindowPlacement(file)) << "nothing remembered yet";

  ASSERT_TRUE(saveWindowPlacement(file, {{12, 34}, {1024, 640}, false}));
  const std::optional<WindowPlacement> back = loadWindowPlacement(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->position, glm::ivec2(12, 34));
  EXPECT_EQ(back->size, glm::ivec2(1024, 640));
  // After a save no file with the ".new" ending may be left beside the real one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

  // The temporary stream is closed at the end of this statement, so the text is on file before the
  // load below reads it.
  std::ofstream(file) << "width lots\n";
  EXPECT_FALSE(loadWindowPlacement(file)) << "a damaged file opens the default window";
  // The environment belongs to the whole process; later tests would otherwise be sent to a folder
  // that is gone.
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace nock
