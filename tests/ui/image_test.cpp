// Images in the draw list: where their triangles land for each shape and fill, tint and order.
#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace nock::test {
namespace {

// Checks the triangles that images put into the interface's draw list: their bounds, covered area,
// colours, batches and order. A test creates an image, sets its fields, runs frame() to rebuild
// the list and then measures it. The two measuring helpers read the list of the latest frame, not
// the image, so a change counts only after another frame. Both skip fully transparent vertices,
// which form the soft fringe around rounded shapes.
class ImageTest : public UiFixture {
 protected:
  ImageTest() : canvas(makeCanvas()) {}
  // The position is the offset from the canvas centre: {0, 0} with size {200, 100} covers x 860 to
  // 1060 and y 490 to 590.
  Image& image(glm::vec2 pos, glm::vec2 size) { return *makeBox("img", canvas, pos, size).getComponent<Image>(); }

  // Bounds of the opaque vertices of the frame's list.
  Rect opaqueBounds() const {
    // Starts inside out, so the first opaque vertex sets both corners. With no opaque vertex the
    // result keeps a huge negative size.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : ui.drawList().vertices) {
      if (v.color.a <= 0) continue;
      lo = glm::min(lo, v.pos);
      hi = glm::max(hi, v.pos);
    }
    return Rect{lo, hi - lo};
  }
  // Area covered by the frame's triangles (fringes left out).
  float opaqueArea() const {
    const UiDrawList& l = ui.drawList();
    float area = 0;
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping around.
    for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
      const UiVertex& a = l.vertices[l.indices[i]];
      const UiVertex& b = l.vertices[l.indices[i + 1]];
      const UiVertex& c = l.vertices[l.indices[i + 2]];
      // One transparent corner is enough to mark a fringe triangle.
      if (a.color.a <= 0 || b.color.a <= 0 || c.color.a <= 0) continue;
      // Half the absolute cross product, so the winding does not matter. Overlapping triangles
      // count twice, so measure one image at a time.
      area += std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y)) * 0.5f;
    }
    return area;
  }
  GameObject& canvas;
};

TEST_F(ImageTest, PlainRectangleCoversItsPixelsInItsColour) {
  Image& img = image({0, 0}, {200, 100});
  img.color = {0.2f, 0.4f, 0.6f, 1};
  frame();
  const Rect b = opaqueBounds();
  EXPECT_NEAR(b.min.x, 860, 1e-3f);
  EXPECT_NEAR(b.min.y, 490, 1e-3f);
  EXPECT_NEAR(opaqueArea(), 200 * 100, 1e-2f);
  EXPECT_EQ(ui.drawList().vertices[0].color, img.color);
  EXPECT_EQ(ui.drawList().batches.at(0).texture, 0);
}

// The expected share is kept apart from the amount because they differ for amounts above 1 and for
// images without a fill.
struct FillCase {
  FillMethod method;
  ImageShape shape;
  float amount;
  float areaShare;  // of the whole shape's area
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << "method " << static_cast<int>(c.method) << ", shape " << static_cast<int>(c.shape) << ", amount " << c.amount;
}

class FillTable : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, FillAmountShowsItsShareOfTheShape) {
  const FillCase& c = GetParam();
  Image& img = image({0, 0}, {200, 200});
  img.shape = c.shape;
  img.cornerRadius = 40;
  frame();
  // The whole shape is measured before any fill is set. Dividing by it compares the image with
  // itself, so the flattening of curves into triangles largely cancels out.
  const float whole = opaqueArea();
  img.fillMethod = c.method;
  img.fillAmount = c.amount;
  frame();
  EXPECT_NEAR(opaqueArea() / whole, c.areaShare, 0.01f);
}

// An amount of 7 is held to the full shape, and with no fill method even 0 shows everything. A
// radial cut by angle at 0.6 would cover about 0.591 of a square, still inside the tolerance of
// 0.01.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTable,
    ::testing::Values(FillCase{FillMethod::Horizontal, ImageShape::Rectangle, 0.3f, 0.3f},
                      FillCase{FillMethod::Vertical, ImageShape::Rectangle, 0.75f, 0.75f},
                      FillCase{FillMethod::Radial360, ImageShape::Rectangle, 0.25f, 0.25f},
                      FillCase{FillMethod::Radial360, ImageShape::Rectangle, 0.6f, 0.6f},
                      FillCase{FillMethod::Radial360, ImageShape::Circle, 0.8f, 0.8f},
                      FillCase{FillMethod::Horizontal, ImageShape::Circle, 0.5f, 0.5f},
                      FillCase{FillMethod::Horizontal, ImageShape::RoundedRectangle, 1.f, 1.f},
                      FillCase{FillMethod::Horizontal, ImageShape::Rectangle, 0.f, 0.f},
                      FillCase{FillMethod::Horizontal, ImageShape::Rectangle, 7.f, 1.f},
                      FillCase{FillMethod::None, ImageShape::Rectangle, 0.f, 1.f}));

TEST_F(ImageTest, HorizontalFillKeepsTheLeftPart) {
  Image& img = image({0, 0}, {200, 100});
  img.fillMethod = FillMethod::Horizontal;
  img.fillAmount = 0.25f;
  frame();
  const Rect b = opaqueBounds();
  EXPECT_NEAR(b.min.x, 860, 1e-3f);
  // A quarter of 200 is 50, so the right edge moves from 1060 to 860 + 50 = 910.
  EXPECT_NEAR(b.max().x, 910, 1e-3f);
}

TEST_F(ImageTest, RadialFillStartsAtTwelveAndRunsClockwise) {
  Image& img = image({0, 0}, {200, 200});
  img.fillMethod = FillMethod::Radial360;
  img.fillAmount = 0.25f;
  frame();
  const Rect b = opaqueBounds();  // the upper right quarter
  // Running the other way round from the top would give x 860 to 960 instead.
  EXPECT_NEAR(b.min.x, 960, 1e-3f);
  EXPECT_NEAR(b.min.y, 540, 1e-3f);
  EXPECT_NEAR(b.max().x, 1060, 1e-3f);
  EXPECT_NEAR(b.max().y, 640, 1e-3f);
}

TEST_F(ImageTest, ShapesStayWithinTheirRectangleAndRoundedOnesGetASoftEdge) {
  Image& img = image({0, 0}, {300, 100});
  img.shape = ImageShape::Circle;
  frame();
  const Rect b = opaqueBounds();
  EXPECT_NEAR(b.size.x, 300, 0.5f);
  EXPECT_NEAR(b.size.y, 100, 0.5f);
  // In a 300 by 100 box the circle becomes an ellipse with half axes 150 and 50, about 23562 in
  // area. The tolerance is one percent of that.
  EXPECT_NEAR(opaqueArea(), 3.14159f * 150 * 50, 3.14159f * 150 * 50 * 0.01f);
  const bool fringe = std::any_of(ui.drawList().vertices.begin(), ui.drawList().vertices.end(),
                                  [](const UiVertex& v) { return v.color.a == 0; });
  EXPECT_TRUE(fringe);
  img.shape = ImageShape::RoundedRectangle;
  img.cornerRadius = 20;
  frame();
  // Each corner loses its 20 by 20 square less a quarter disc, together about 343, which leaves
  // roughly 29657.
  const float square = 300 * 100, corners = (4 - 3.14159f) * 20 * 20;
  EXPECT_NEAR(opaqueArea(), square - corners, 20.f);
}

TEST_F(ImageTest, LaterElementsComeLaterInTheListAndTransparentOnesAreSkipped) {
  Image& a = image({0, 0}, {100, 100});
  Image& hidden = image({0, 0}, {100, 100});
  Image& b = image({0, 0}, {50, 50});
  a.color = {1, 0, 0, 1};
  hidden.color = {0, 0, 0, 0};
  b.color = {0, 1, 0, 1};
  frame();
  const UiDrawList& l = ui.drawList();
  // Two visible rectangles of four vertices each; the transparent image adds none. Their indices
  // are two triangles of three per rectangle, 12 in all.
  ASSERT_EQ(l.vertices.size(), 8u);
  EXPECT_EQ(l.vertices.front().color, a.color);
  EXPECT_EQ(l.vertices.back().color, b.color);
  ASSERT_EQ(l.batches.size(), 1u);  // one texture: one batch
  EXPECT_EQ(l.batches[0].indexCount, 12u);
}

}  // namespace
}  // namespace nock::test
