/*
 * Chooses what draws the frames. open() does not return null: when OpenGL fails to start, the
 * reason is logged and the null backend takes its place.
 */
#include "platform/render/render_backend.h"

#include <string>

#include "engine/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/null_render_backend.h"

namespace nock {

std::unique_ptr<RenderBackend> RenderBackend::open(Window* window) {
  if (!window) return std::make_unique<NullRenderBackend>();
  auto gl = std::make_unique<GlRenderer>(*window);
  std::string error;
  if (!gl->init(error)) {
    logLine("Rendering is off: " + error);
    return std::make_unique<NullRenderBackend>();
  }
  return gl;
}

}  // namespace nock
