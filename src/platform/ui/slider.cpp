/*
 * Turns presses, drags and arrow keys into a value in a range, and places the fill and handle to
 * show it. Pointer positions are mapped into the track's own space, made a fraction of its length
 * and passed to the same setter the keys use, so clamping and notification happen in one place.
 * The children are moved only in prepare, which reads the value back as a fraction.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/render/input.h"

namespace nock {

float Slider::clampValue(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  // Compares against the clamped value: if 8 was stored and the maximum has since dropped to 5,
  // setting 5 notifies nobody.
  const float before = value();
  value_ = clampValue(v);
  if (value_ != before) invokeBindings(onValueChanged, Arg{value_}, gameObject());
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A backwards one works, as both differences are negative:
  // 7 between 10 and 0 gives 0.3.
  if (maxValue == minValue) return 0.f;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

const RectTransform* Slider::track() const {
  if (handleRect && handleRect->parent() && handleRect->parent()->asRect()) return handleRect->parent()->asRect();
  if (fillRect && fillRect->parent() && fillRect->parent()->asRect()) return fillRect->parent()->asRect();
  return gameObject().transform().asRect();
}

// Works through anchors, so the children follow the track's size. Right to left at 0.25, the fill
// spans 0.75 to 1 and the handle stands at 0.75; the other axis stays fully stretched.
void Slider::prepare() {
  const int a = axis();
  const float n = normalizedValue();
  if (fillRect) {
    glm::vec2 lo(0.f), hi(1.f);
    if (reversed()) lo[a] = 1.f - n;
    else hi[a] = n;
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
  }
  if (handleRect) {
    glm::vec2 lo(0.f), hi(1.f);
    lo[a] = hi[a] = reversed() ? 1.f - n : n;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

void Slider::onPointerDown(const PointerEvent& e) {
  // Cleared on each press, or a grip from an earlier one would shift a jump on the track.
  grabOffset_ = glm::vec2(0.f);
  // Pressing on the handle keeps the grip where it was taken; pressing on the track jumps there.
  if (handleRect) {
    if (const std::optional<Affine2> px = pixelTransformOf(*handleRect); px && !px->degenerate()) {
      const glm::vec2 local = px->inverseApply(e.position);
      if (handleRect->rect().contains(local)) {
        // The offset is measured in the track's space, from the handle's centre to the press,
        // because dragTo subtracts it there.
        const std::optional<Affine2> tpx = pixelTransformOf(*track());
        if (tpx && !tpx->degenerate())
          grabOffset_ = tpx->inverseApply(e.position) - tpx->inverseApply(px->apply(handleRect->rect().center()));
      }
    }
  }
  dragTo(e.position);
}

void Slider::onDrag(const PointerEvent& e) { dragTo(e.position); }

void Slider::dragTo(glm::vec2 pixel) {
  const RectTransform* t = track();
  if (!t) return;
  const std::optional<Affine2> px = pixelTransformOf(*t);
  if (!px || px->degenerate()) return;
  const Rect r = t->rect();
  const int a = axis();
  if (r.size[a] <= 0) return;
  const glm::vec2 local = px->inverseApply(pixel) - grabOffset_;
  // On a track starting at -100 and 200 long, a local 50 gives 0.75, or 0.25 when reversed.
  float n = (local[a] - r.min[a]) / r.size[a];
  if (reversed()) n = 1.f - n;
  setNormalizedValue(n);
}

void Slider::onSelectedInput(const Input& input) {
  // Arrow keys and the d-pad step a selected slider along its axis.
  if (axis() != 0) return;
  const float step = wholeNumbers ? 1.f : (maxValue - minValue) * 0.1f;
  // The handle moves the way the key points, so on a reversed slider right lowers the value.
  const float sign = reversed() ? -1.f : 1.f;
  if (input.getKeyDown("right") || input.padButtonDown("dpad right")) setValue(value() + step * sign);
  if (input.getKeyDown("left") || input.padButtonDown("dpad left")) setValue(value() - step * sign);
}

}  // namespace nock
