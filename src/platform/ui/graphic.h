#pragma once
// Something an interface element draws: a colour, whether it takes the pointer, and a tint that the
// element's control (hover, press, disabled) or a toggle's state lays over the colour without changing it.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/transform.h"
#include "platform/ui/affine2.h"

namespace nock {

class UiMesh;
class FontLibrary;
class Font;

// What drawing needs besides the element's own placement.
struct UiDrawContext {
  UiMesh& mesh;
  FontLibrary& fonts;
  std::vector<glm::vec2>& scratchA;  // reusable point buffers: no allocation in the steady frame
  std::vector<glm::vec2>& scratchB;
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.f};
  bool raycastTarget = true;  // takes the pointer (and so keeps a press off the bow)

  glm::vec4 tint() const { return tint_; }
  void setTint(glm::vec4 t) { tint_ = t; }
  glm::vec4 shownColor() const { return color * tint_; }

  // Draws into the frame: px maps the element's rectangle space to window pixels.
  virtual void draw(UiDrawContext& ctx, const Affine2& px, const Rect& rect) = 0;

 private:
  glm::vec4 tint_{1.f};
};

}  // namespace nock
