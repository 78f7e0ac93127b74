#pragma once
// The size of the screen in pixels: the window's drawable size, or the size chosen for a headless run, so
// interface layout and camera maths work the same with and without a window.
#include <glm/vec2.hpp>

namespace nock {

struct Screen {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width();
  static int height();
  static glm::vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
  // The window sets this on creation and on every resize; a headless run sets it once.
  static void setSize(int width, int height);
};

}  // namespace nock
