#pragma once
// What draws a collected frame: OpenGL in a window, or a null backend for headless runs that draws nothing
// and has no picture to read back.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace nock {

class DrawCollector;
class Window;
struct UiDrawList;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The OpenGL backend on `window`, whose context must be current; the null backend without a window, or
  // when OpenGL cannot start there (the reason goes to the log).
  static std::unique_ptr<RenderBackend> open(Window* window);

  // Draws the cameras of `frame` in order, then `ui` (may be null) over the whole drawable.
  virtual void draw(const DrawCollector& frame, const UiDrawList* ui, glm::ivec2 drawable) = 0;
  // Shows what was drawn.
  virtual void present() = 0;
  // The drawn picture as RGB rows from the bottom; false where there is no picture.
  virtual bool readBack(glm::ivec2 size, std::vector<uint8_t>& rgb) = 0;
  // Draw calls of the last frame.
  virtual int drawCalls() const = 0;
  virtual bool headless() const = 0;
};

}  // namespace nock
