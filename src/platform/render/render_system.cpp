#include "platform/render/render_system.h"

#include "engine/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

namespace nock {

namespace {
RenderSystem* gCurrent = nullptr;
}

RenderSystem::RenderSystem(Window* window) : window_(window) {
  gCurrent = this;
  if (!window_) return;
  gl_ = std::make_unique<GlRenderer>();
  std::string error;
  if (!gl_->init(error)) {
    logLine("Rendering is off: " + error);
    gl_.reset();
  }
}

RenderSystem::~RenderSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::currentOrNull() { return gCurrent; }

int RenderSystem::lastDrawCalls() const { return gl_ ? gl_->drawCalls() : 0; }

void RenderSystem::drawFrame() {
  if (window_) {
    const glm::ivec2 d = window_->drawableSize();
    Screen::setSize(d.x, d.y);
  }
  collector_.collect();
  if (gl_) gl_->draw(collector_, ui_, {Screen::width(), Screen::height()});
}

void RenderSystem::render() {
  if (!gl_) return;  // headless: nothing is drawn, and nothing needs collecting
  drawFrame();
  window_->swapBuffers();
}

bool RenderSystem::screenshot(const std::string& path) {
  if (!gl_) {
    logLine("No screenshot without a window: " + path);
    return false;
  }
  drawFrame();
  const glm::ivec2 size(Screen::width(), Screen::height());
  gl_->readBackBuffer(size, pixels_);
  if (!writePngBottomUp(path, size.x, size.y, pixels_)) {
    logLine("Cannot write the screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace nock
