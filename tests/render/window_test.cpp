/*
 * Covers running without a display: opening a window reports an error, and rendering without one
 * does nothing.
 */
#include "platform/render/window.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/render/render_system.h"

namespace nock {
namespace {

TEST(WindowTest, WithoutADisplayOpeningFailsWithAReason) {
  setenv("DISPLAY", ":65000", 1);  // no X server answers there
  // With these set, SDL could open a window by another way than the dead X display.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  const auto window = Window::open(WindowOptions{}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(WindowTest, HeadlessRenderingDrawsNothingAndTakesNoScreenshot) {
  // A picture left by an earlier run would fail the last check.
  std::filesystem::remove("/tmp/nock_headless_shot.png");
  RenderSystem render(nullptr);
  EXPECT_TRUE(render.headless());
  render.render();
  EXPECT_FALSE(render.screenshot("/tmp/nock_headless_shot.png"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/nock_headless_shot.png"));
}

}  // namespace
}  // namespace nock
