#include "platform/render/window.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/render/render_system.h"

namespace nock {
namespace {

TEST(WindowSizeTest, ParsesWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    glm::ivec2 size;
  };
  const Case cases[] = {
      {"1280x720", true, {1280, 720}}, {"800X600", true, {800, 600}}, {"1x1", true, {1, 1}},
      {"1280", false, {}},            {"x720", false, {}},            {"1280x", false, {}},
      {"0x720", false, {}},           {"-5x720", false, {}},          {"12a0x720", false, {}},
      {"1280x720x3", false, {}},      {"", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parseWindowSize(c.text);
    ASSERT_EQ(got.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*got, c.size);
    }
  }
}

TEST(WindowTest, WithoutADisplayOpeningFailsWithAReason) {
  setenv("DISPLAY", ":65000", 1);  // no X server answers there
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  const auto window = Window::open(WindowOptions{}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(WindowTest, HeadlessRenderingDrawsNothingAndTakesNoScreenshot) {
  std::filesystem::remove("/tmp/nock_headless_shot.png");
  RenderSystem render(nullptr);
  EXPECT_TRUE(render.headless());
  render.render();
  EXPECT_FALSE(render.screenshot("/tmp/nock_headless_shot.png"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/nock_headless_shot.png"));
}

}  // namespace
}  // namespace nock
