#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider. Its fill grows to
// the value and its handle stands at it.
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace nock {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Children the slider places; either may be missing. Their parents' rectangles are the track.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  std::vector<UiBinding> onValueChanged;  // passes the new value (float)

  std::unique_ptr<Component> clone() const override { return std::make_unique<Slider>(*this); }

  // Within the range (and whole when asked), whatever the range became since it was set.
  float value() const { return clampValue(value_); }
  void setValue(float v);  // notifies when the value changes
  void setValueWithoutNotify(float v) { value_ = clampValue(v); }
  float normalizedValue() const;
  void setNormalizedValue(float n);  // notifies

  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onSelectedInput(const Input& input) override;
  bool stepsHorizontally() const override { return axis() == 0; }
  void prepare() override;
  bool prepares() const override { return true; }

 private:
  float clampValue(float v) const;
  bool reversed() const;
  int axis() const;
  const RectTransform* track() const;
  void dragTo(glm::vec2 pixel);

  float value_ = 0.f;
  glm::vec2 grabOffset_{0.f};  // where on the handle the press began, so the handle does not jump
};

}  // namespace nock
