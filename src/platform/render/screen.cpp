#include "platform/render/screen.h"

#include <algorithm>

namespace nock {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::setSize(int width, int height) {
  // A minimised window reports 0; one pixel keeps aspect ratios and divisions finite.
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}

}  // namespace nock
