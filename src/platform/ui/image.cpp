#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_mesh.h"

namespace nock {

namespace {
constexpr float kPi = 3.14159265358979f;

int segmentsFor(float radiusPixels, int lo, int hi) {
  return std::clamp(static_cast<int>(radiusPixels * 0.5f), lo, hi);
}

// Points of an elliptic arc, counter-clockwise from an angle; each step turns the last direction instead of
// calling sine and cosine again.
void arc(glm::vec2 c, glm::vec2 radius, float start, float sweep, int steps, bool closeEnd,
         std::vector<glm::vec2>& out) {
  const float step = sweep / static_cast<float>(steps);
  const float cs = std::cos(step), sn = std::sin(step);
  glm::vec2 d(std::cos(start), std::sin(start));
  for (int i = 0; i < steps + (closeEnd ? 1 : 0); ++i) {
    out.push_back(c + radius * d);
    d = {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
  }
}

// The outline of the shape, counter-clockwise, in rectangle space.
void outline(const Image& img, const Rect& r, float pixelScale, std::vector<glm::vec2>& out) {
  out.clear();
  const glm::vec2 lo = r.min, hi = r.max();
  switch (img.shape) {
    case ImageShape::Rectangle:
      out.push_back(lo);
      out.push_back({hi.x, lo.y});
      out.push_back(hi);
      out.push_back({lo.x, hi.y});
      return;
    case ImageShape::Circle: {
      const glm::vec2 c = r.center(), radius = r.size * 0.5f;
      const int n = segmentsFor(std::max(radius.x, radius.y) * pixelScale * 2.f, 12, 96);
      arc(c, radius, 0.f, 2.f * kPi, n, false, out);
      return;
    }
    case ImageShape::RoundedRectangle: {
      const float rad = std::clamp(img.cornerRadius, 0.f, std::min(r.size.x, r.size.y) * 0.5f);
      const int n = segmentsFor(rad * pixelScale, 2, 24);
      const glm::vec2 centres[4] = {{hi.x - rad, lo.y + rad}, {hi.x - rad, hi.y - rad}, {lo.x + rad, hi.y - rad},
                                    {lo.x + rad, lo.y + rad}};
      for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
        arc(centres[corner], glm::vec2(rad), start, 0.5f * kPi, n, true, out);
      }
      return;
    }
  }
}

// Keeps the part of a convex polygon where the given axis (0 = x, 1 = y) is at most limit.
void clipBelow(const std::vector<glm::vec2>& in, int axis, float limit, std::vector<glm::vec2>& out) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = in[i], b = in[(i + 1) % n];
    const bool aIn = a[axis] <= limit, bIn = b[axis] <= limit;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      const float t = (limit - a[axis]) / (b[axis] - a[axis]);
      out.push_back(a + (b - a) * t);
    }
  }
}

// Clockwise angle from straight up, in [0, 2 pi).
float clockAngle(glm::vec2 d) {
  float a = std::atan2(d.x, d.y);
  if (a < 0) a += 2.f * kPi;
  return a;
}

// Where a ray from the centre leaves a convex polygon that holds the centre.
glm::vec2 rayExit(const std::vector<glm::vec2>& poly, glm::vec2 c, glm::vec2 dir) {
  float best = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = poly[i] - c, e = poly[(i + 1) % n] - poly[i];
    const float den = dir.x * e.y - dir.y * e.x;
    if (std::abs(den) < 1e-9f) continue;
    const float t = (a.x * e.y - a.y * e.x) / den;          // along the ray
    const float u = (a.x * dir.y - a.y * dir.x) / den;      // along the edge
    if (t > best && u >= -1e-4f && u <= 1.f + 1e-4f) best = t;
  }
  return c + dir * best;
}

// The pie of a convex polygon from 12 o'clock clockwise through the angle, as fan points around the centre.
void radialPie(const std::vector<glm::vec2>& poly, glm::vec2 c, float angle, std::vector<glm::vec2>& out) {
  out.clear();
  out.push_back(rayExit(poly, c, {0, 1}));
  // The outline runs counter-clockwise, so walking it backwards goes clockwise; start at the first corner
  // past 12 o'clock.
  const size_t n = poly.size();
  size_t start = 0;
  float smallest = 10.f;
  for (size_t i = 0; i < n; ++i) {
    const float a = clockAngle(poly[i] - c);
    if (a > 1e-6f && a < smallest) {
      smallest = a;
      start = i;
    }
  }
  for (size_t k = 0; k < n; ++k) {
    const glm::vec2 p = poly[(start + n - k) % n];
    const float a = clockAngle(p - c);
    if (a <= 1e-6f || a >= angle) break;
    out.push_back(p);
  }
  out.push_back(rayExit(poly, c, {std::sin(angle), std::cos(angle)}));
}
}  // namespace

void Image::draw(UiDrawContext& ctx, const Affine2& px, const Rect& rect) {
  const glm::vec4 col = shownColor();
  if (col.a <= 0.f || rect.size.x <= 0 || rect.size.y <= 0) return;
  const float fill = std::clamp(fillAmount, 0.f, 1.f);
  if (fillMethod != FillMethod::None && fill <= 0.f) return;
  const float pixelScale = std::sqrt(std::abs(px.determinant()));
  std::vector<glm::vec2>& shapePts = ctx.scratchA;
  std::vector<glm::vec2>& cut = ctx.scratchB;
  outline(*this, rect, pixelScale, shapePts);
  const std::vector<glm::vec2>* poly = &shapePts;
  if (fill < 1.f && fillMethod == FillMethod::Horizontal) {
    clipBelow(shapePts, 0, rect.min.x + rect.size.x * fill, cut);
    poly = &cut;
  } else if (fill < 1.f && fillMethod == FillMethod::Vertical) {
    clipBelow(shapePts, 1, rect.min.y + rect.size.y * fill, cut);
    poly = &cut;
  } else if (fill < 1.f && fillMethod == FillMethod::Radial360) {
    const glm::vec2 c = rect.center();
    radialPie(shapePts, c, fill * 2.f * kPi, cut);
    for (glm::vec2& p : cut) p = px.apply(p);
    ctx.mesh.fan(px.apply(c), cut.data(), static_cast<int>(cut.size()), col);
    return;
  }
  std::vector<glm::vec2>& pts = poly == &cut ? cut : shapePts;
  for (glm::vec2& p : pts) p = px.apply(p);
  ctx.mesh.convex(pts.data(), static_cast<int>(pts.size()), col, shape != ImageShape::Rectangle);
}

}  // namespace nock
