#pragma once
// A coloured shape filling its rectangle: plain, with rounded corners, or an ellipse; optionally only a
// part of it shows (a time bar draining, a radial timer).
#include "platform/ui/graphic.h"

namespace nock {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };
// None shows the whole shape; Horizontal fills from the left, Vertical from the bottom, Radial360
// clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 12.f;  // canvas units, rounded rectangles only
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.f;  // 0..1, read when fillMethod is not None

  std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }
  void draw(UiDrawContext& ctx, const Affine2& px, const Rect& rect) override;
};

}  // namespace nock
