#pragma once
// The backend of a headless run: frames are still collected, nothing is drawn or shown.
#include "platform/render/render_backend.h"

namespace nock {

class NullRenderBackend final : public RenderBackend {
 public:
  void draw(const DrawCollector&, const UiDrawList*, glm::ivec2) override {}
  void present() override {}
  bool readBack(glm::ivec2, std::vector<uint8_t>&) override { return false; }
  int drawCalls() const override { return 0; }
  bool headless() const override { return true; }
};

}  // namespace nock
