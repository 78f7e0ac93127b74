#pragma once
// Step 6 of the frame: draws every enabled camera in depth order (renderers of active objects only), then
// the interface's draw list over the whole window, then shows the frame. Without a window (headless) the
// null backend draws nothing, so a frame collects nothing either; cameras and screen size keep working.
#include <memory>
#include <string>
#include <vector>

#include "engine/system.h"
#include "platform/render/draw_collector.h"

namespace nock {

class RenderBackend;
class Window;
struct UiDrawList;

class RenderSystem : public System {
 public:
  // window: null for a headless run. With a window its OpenGL context must be current.
  explicit RenderSystem(Window* window);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  static RenderSystem* currentOrNull();

  bool headless() const;

  // The interface's triangles, read at every render; the list must live as long as it is set. Fill it
  // before this system renders (in lateUpdate, or from a system added before this one).
  void setUiDrawList(const UiDrawList* list) { ui_ = list; }

  void render() override;

  // Draws the current frame again and writes exactly that picture as a PNG. Between frames the scene has
  // not changed, so this is what the window shows. False (nothing written) in a headless run or when the file
  // cannot be written; the reason goes to the log.
  bool screenshot(const std::string& path);

  // What the last drawn frame collected (headless: the last screenshot's).
  const DrawCollector& lastFrame() const { return collector_; }
  int lastDrawCalls() const;

 private:
  void drawFrame();

  Window* window_;
  std::unique_ptr<RenderBackend> backend_;
  const UiDrawList* ui_ = nullptr;
  DrawCollector collector_;
  std::vector<uint8_t> pixels_;
};

}  // namespace nock
