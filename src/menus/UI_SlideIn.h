#pragma once
// Slides a panel onto the screen from one edge whenever it is enabled: the panel jumps one screen out
// towards its edge and then covers the same fraction of the remaining way on every frame, slowing as it
// arrives. The position the scene gave the panel is where it comes to rest. CloseWindow sends a panel that
// slides vertically up and away.
#include <glm/vec2.hpp>

#include "engine/component.h"

namespace nock {

class RectTransform;

class UI_SlideIn : public Behaviour<UI_SlideIn> {
 public:
  enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

  SlideType slideType = SlideType::FromBottom;
  float smooth = 0.2f;  // per frame: 0 stays put, 1 jumps to the target

  RectTransform* rectObject = nullptr;
  glm::vec2 anchoredPosition{0.f};  // the target
  glm::vec2 startingPosition{0.f};  // where the panel is now

  void OpenWindow();
  void CloseWindow();

  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
};

// 3t^2 - 2t^3 of t clamped to 0..1, blending from `from` to `to`.
float smoothStep(float from, float to, float t);

}  // namespace nock
