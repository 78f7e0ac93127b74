/*
 * Takes a frame from the scene to the screen or a file. drawFrame() updates Screen from the
 * window, collects the scene and has the backend draw it with the UI; render() then presents it,
 * while screenshot() draws afresh, reads the pixels back and writes them out.
 */
#include "platform/render/render_system.h"

#include "engine/drawn_poses.h"
#include "engine/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_backend.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

namespace nock {

namespace {
RenderSystem* gCurrent = nullptr;
}

RenderSystem::RenderSystem(Window* window) : window_(window), backend_(RenderBackend::open(window)) {
  gCurrent = this;
  // Asked of the backend, not the window: a window where OpenGL failed counts as headless too.
  DrawnPoses::setDrawing(!backend_->headless());
}

RenderSystem::~RenderSystem() {
  // If a newer system has taken over, the pointer and the drawing flag are its own and stay as
  // they are.
  if (gCurrent != this) return;
  gCurrent = nullptr;
  DrawnPoses::setDrawing(true);
}

RenderSystem* RenderSystem::currentOrNull() { return gCurrent; }

bool RenderSystem::headless() const { return backend_->headless(); }

int RenderSystem::lastDrawCalls() const { return backend_->drawCalls(); }

void RenderSystem::drawFrame() {
  if (window_) {
    // Read each frame, so a resized window takes effect at once; without a window Screen keeps its
    // size.
    const glm::ivec2 d = window_->drawableSize();
    Screen::setSize(d.x, d.y);
  }
  collector_.collect();
  backend_->draw(collector_, ui_, {Screen::width(), Screen::height()});
}

void RenderSystem::render() {
  // Headless nothing is shown: what a frame would draw is collected only for a screenshot asked for.
  if (backend_->headless()) return;
  drawFrame();
  backend_->present();
}

bool RenderSystem::screenshot(const std::string& path) {
  drawFrame();
  const glm::ivec2 size(Screen::width(), Screen::height());
  if (!backend_->readBack(size, pixels_)) {
    logLine("No screenshot without a window: " + path);
    return false;
  }
  if (!writePngBottomUp(path, size.x, size.y, pixels_)) {
    logLine("Cannot write the screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace nock
