/*
 * Checks transforms against placements worked out by hand: turn conventions, parenting, scale and
 * the layout of interface rectangles. The later tests build a chain of parents and verify two
 * things a caller may rely on to keep a placement between readings: chainVersion changes when
 * something moves the object, and the world values read always match the local values of the
 * moment. Several tables there are sequences, where each entry starts from the state the previous
 * one left, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace nock {
namespace {

// Each component may differ by less than eps on its own; it is not a bound on the distance between
// the points.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                                      << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// A positive turn looks clockwise from the axis's positive end towards the origin.
TEST(Transform, PositiveTurnsFollowTheLeftHandedConvention) {
  struct Case {
    glm::vec3 euler, in, out;
    const char* what;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}, "+90 about y turns +z into +x"},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}, "+90 about x turns +y into +z"},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}, "+90 about z turns +x into +y"},
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}, "-90 about y turns forward to the left"},
      {{0, -180, 0}, {0, 0, 1}, {0, 0, -1}, "the bow's placement faces back"},
  };
  for (const Case& c : cases) expectNear(quatFromEuler(c.euler) * c.in, c.out, c.what);
}

TEST(Transform, EulerAnglesApplyZThenXThenYAndReadBackIn0To360) {
  const glm::vec3 e{30, 50, 70};
  const glm::quat q = quatFromEuler(e);
  // A quaternion product acts from right to left, so the turn about z comes first, then x, then y.
  // The vector tried below has three different components, so that a swapped order would show.
  const glm::quat byHand = glm::angleAxis(glm::radians(50.f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(70.f), glm::vec3(0, 0, 1));
  expectNear(q * glm::vec3(1, 2, 3), byHand * glm::vec3(1, 2, 3), "q = qy * qx * qz");

  struct Case {
    glm::vec3 set, read;
  };
  // Negative angles come back with 360 added, as -90 does as 270. The triples with three angles
  // keep x below 90, where the same orientation reads back as the same triple.
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},   {{0, -180, 0}, {0, 180, 0}}, {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},   {{0, 0, -180}, {0, 0, 180}}, {{0, 0, 360}, {0, 0, 0}},
      {{80, 200, 300}, {80, 200, 300}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = eulerFromQuat(quatFromEuler(c.set));
    // 0 and 360 name the same angle.
    glm::vec3 diff = glm::abs(got - c.read);
    // Takes the shorter way round the circle: a reading of 359.995 against an expected 0 differs
    // by 359.995, which becomes 0.005 here and passes.
    for (int i = 0; i < 3; ++i) diff[i] = std::min(diff[i], std::abs(diff[i] - 360.f));
    EXPECT_LT(glm::length(diff), 1e-2f) << c.set.x << "," << c.set.y << "," << c.set.z << " read " << got.x << ","
                                        << got.y << "," << got.z;
  }
}

TEST(Transform, DirectionsAndParentingKeepOrDropTheWorldPlacement) {
  Engine engine;
  GameObject& bow = GameObject::create("Bow");
  bow.transform().setPosition({34, 2, 0});
  bow.transform().setEulerAngles({0, -180, 0});
  expectNear(bow.transform().forward(), {0, 0, -1}, "forward");
  // Half a turn about y reverses x as well as z, which the local positions below depend on.
  expectNear(bow.transform().right(), {-1, 0, 0}, "right");

  GameObject& arrow = GameObject::create("Arrow");
  arrow.transform().setPosition({30, 1, 1});
  arrow.transform().setParent(&bow.transform(), true);
  expectNear(arrow.transform().position(), {30, 1, 1}, "kept world position");
  // The offset from the bow is (30,1,1) - (34,2,0) = (-4,-1,1); undoing the half turn about y
  // flips x and z, giving (4,-1,-1).
  expectNear(arrow.transform().localPosition(), {4, -1, -1}, "local position under the turned bow");
  arrow.transform().setLocalPosition({0, 0, 0});
  expectNear(arrow.transform().position(), {34, 2, 0}, "local zero is the bow's origin");
  // Sets a world angle. The bow above is already turned by -180, so the local turn has to make up
  // the difference for the reading to come out as 270.
  arrow.transform().setEulerAngles({0, -90, 0});
  expectNear(arrow.transform().eulerAngles(), {0, 270, 0}, "world rotation under a parent");

  bow.transform().translate({1, 0, 0});
  // The bow's own right is world -x, so arriving at 35 and not at 33 shows that translate does not
  // move along the bow's turned axes.
  expectNear(arrow.transform().position(), {35, 2, 0}, "children ride along");
  arrow.transform().setParent(nullptr, true);
  expectNear(arrow.transform().position(), {35, 2, 0}, "detached where it was");

  GameObject& pin = GameObject::create("pin");
  pin.transform().setLocalPosition({1, 0, 0});
  pin.transform().setParent(&bow.transform(), false);
  expectNear(pin.transform().localPosition(), {1, 0, 0}, "local values kept");
  // The bow now stands at x = 35, and its half turn makes the local offset +1 a world offset of
  // -1, hence 34.
  expectNear(pin.transform().position(), {34, 2, 0}, "moved with its new parent");
}

TEST(Transform, ScaledParentsScaleChildPositionsAndLossyScale) {
  Engine engine;
  GameObject& p = GameObject::create("p");
  p.transform().setLocalScale({2, 2, 2});
  GameObject& c = GameObject::create("c");
  c.transform().setParent(&p.transform(), false);
  c.transform().setLocalPosition({1, 0, 0});
  // The local offset 1 times the parent's scale 2 gives 2; the parent itself sits at the origin.
  expectNear(c.transform().position(), {2, 0, 0}, "scaled offset");
  expectNear(c.transform().lossyScale(), {2, 2, 2}, "lossy scale");
  c.transform().setParent(nullptr, true);
  // The child's own scale was 1 under a parent of 2. Keeping its world look without that parent
  // means taking over the factor 2 itself.
  expectNear(c.transform().localScale(), {2, 2, 2}, "world scale kept on detach");
}

TEST(RectTransform, AnchorsPivotsAndSizesAtTwoScreenSizes) {
  Engine engine;
  GameObject& canvas = GameObject::createUi("Canvas");
  GameObject& corner = GameObject::createUi("corner");
  GameObject& bar = GameObject::createUi("bar");
  corner.transform().setParent(&canvas.transform(), false);
  bar.transform().setParent(&canvas.transform(), false);
  // Top-right corner, pivot at its own top-right, 20 units in from both edges.
  corner.rectTransform()->place({1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
  // A bar stretched across the bottom, 10 units in from the sides, 50 high.
  bar.rectTransform()->place({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 50});

  // Positions are measured from the canvas pivot, which is set to the centre. For 1920 by 1080 the
  // top-right corner is (960,540), and 20 units in from it is (940,520).
  struct Case {
    glm::vec2 screen;
    glm::vec3 cornerPos;
    glm::vec2 barSize;
  };
  for (Case c : {Case{{1920, 1080}, {940, 520, 0}, {1900, 50}}, Case{{1280, 720}, {620, 340, 0}, {1260, 50}}}) {
    canvas.rectTransform()->setRootSize(c.screen);
    canvas.rectTransform()->pivot = {0.5f, 0.5f};
    expectNear(corner.transform().localPosition(), c.cornerPos, "corner pivot");
    // Both anchors sit on the same point, so the size is the given one whatever the screen.
    EXPECT_EQ(corner.rectTransform()->size(), glm::vec2(200, 100));
    // The anchors span the full width, so the given x of -20 is added to it: 1920 - 20 = 1900, and
    // 1280 - 20 = 1260. Vertically they coincide, so 50 is the height itself.
    EXPECT_EQ(bar.rectTransform()->size(), c.barSize);
    expectNear(bar.transform().localPosition(), {0, -c.screen.y / 2, 0}, "bar pivot at the bottom centre");
    const Rect r = corner.rectTransform()->rect();
    // The rectangle is measured from the element's own pivot. With the pivot at its top-right
    // corner, the lower-left corner lies at minus the full size.
    EXPECT_EQ(r.min, glm::vec2(-200, -100));
  }
  // Moving the element by its local position moves its anchored position.
  corner.transform().setLocalPosition({600, 300, 0});
  // The canvas still has the last size of the loop, 1280 by 720, so the anchor is at (640,360):
  // 600 - 640 = -40 and 300 - 360 = -60.
  EXPECT_EQ(corner.rectTransform()->anchoredPosition, glm::vec2(-40, -60));
}

}  // namespace
}  // namespace nock

namespace nock {
namespace {

// An arrow stuck in a target's face on its stand, a feather under the arrow, and an object beside them.
struct Chain : ::testing::Test {
  // Members are initialised in the order they are declared, so the engine has to stay above the
  // objects created in it.
  Engine engine;
  GameObject& stand = GameObject::create("stand");
  GameObject& face = GameObject::create("face");
  GameObject& arrow = GameObject::create("arrow");
  GameObject& other = GameObject::create("other");
  GameObject& feather = GameObject::create("feather");
  // Builds stand > face > arrow > feather and leaves other as a root, so there is something above,
  // below and beside the arrow.
  Chain() {
    face.transform().setParent(&stand.transform(), false);
    arrow.transform().setParent(&face.transform(), false);
    feather.transform().setParent(&arrow.transform(), false);
  }
};

// What moves an object, directly or through the objects above it, gives it a new stamp; what moves only
// objects beside or below it does not.
TEST_F(Chain, TheStampChangesWithEveryMoveAboveOrOfTheObject) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool moves;
  };
  // Run from top to bottom on the same objects. After "a new parent" the arrow hangs under other,
  // which is why the same call again changes nothing, a move of other now counts and a move of
  // face no longer does.
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"an object beside it", [&] { other.transform().setLocalPosition({1, 2, 3}); }, false},
      {"an object below it", [&] { feather.transform().setLocalEulerAngles({0, 90, 0}); }, false},
      {"its position", [&] { arrow.transform().setLocalPosition({0, 0, 1}); }, true},
      {"its world position", [&] { arrow.transform().setPosition({4, 0, 1}); }, true},
      {"its turn", [&] { arrow.transform().setLocalRotation(quatFromEuler({10, 0, 0})); }, true},
      {"its Euler angles", [&] { arrow.transform().setLocalEulerAngles({0, 0, 30}); }, true},
      {"a turn in its own frame", [&] { arrow.transform().rotateLocal({0, 5, 0}); }, true},
      {"its scale", [&] { arrow.transform().setLocalScale(glm::vec3(2.f)); }, true},
      {"its parent's position", [&] { face.transform().setLocalPosition({0, 1, 0}); }, true},
      {"the top object's turn", [&] { stand.transform().setEulerAngles({0, 45, 0}); }, true},
      {"the top object's scale", [&] { stand.transform().setLocalScale(glm::vec3(0.5f)); }, true},
      {"a new parent", [&] { arrow.transform().setParent(&other.transform(), true); }, true},
      {"the same parent again", [&] { arrow.transform().setParent(&other.transform(), true); }, false},
      {"its new parent's move", [&] { other.transform().setLocalPosition({0, 0, 9}); }, true},
      {"its old parent's move", [&] { face.transform().setLocalPosition({0, 3, 0}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const uint64_t before = arrow.transform().chainVersion();
    c.apply();
    // Just equality is tested: the stamp tells whether something changed, and no order or step
    // size between two stamps is relied on.
    EXPECT_EQ(arrow.transform().chainVersion() != before, c.moves);
  }
}

// The world placement worked out from the local values alone, up the whole chain.
struct Reference {
  glm::mat4 matrix{1.f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.f};
};
// Climbs to the root first and applies the local values on the way back down, keeping nothing
// between calls, so it cannot be out of date itself.
Reference referenceOf(const Transform& t) {
  Reference above;
  if (t.parent()) above = referenceOf(*t.parent());
  // The scale is the plain product of the local scales, component by component, and is not read
  // back from the matrix. The rotation is normalised at each level; the exact comparison in the
  // test depends on these operations and their order.
  return {above.matrix * t.localMatrix(), glm::normalize(above.rotation * t.localRotation()), above.scale * t.localScale()};
}

// The world placement an object keeps from one reading to the next is never one that a change above it, of
// it or of its parents has made stale; moves of other objects leave it as it is.
TEST_F(Chain, TheWorldPlacementReadIsAlwaysTheOneOfTheLocalValuesNow) {
  GameObject& panel = GameObject::createUi("panel");
  // Each step starts from where the previous ones left the chain. Once the arrow has moved to
  // other, the steps on other and the rectangle reach the arrow and the feather, while stand and
  // face stay behind.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"the top object moves", [&] { stand.transform().setLocalPosition({1, 2, 3}); }},
      {"the top object turns", [&] { stand.transform().setEulerAngles({0, 45, 0}); }},
      {"the middle object scales", [&] { face.transform().setLocalScale({2, 1, 0.5f}); }},
      {"the object is placed in the world", [&] { arrow.transform().setPosition({4, 0, 1}); }},
      {"the object is turned in the world", [&] { arrow.transform().setRotation(quatFromEuler({10, 20, 30})); }},
      {"both at once", [&] { arrow.transform().setPositionAndRotation({-2, 5, 7}, quatFromEuler({0, 90, 0})); }},
      {"a turn in its own frame", [&] { arrow.transform().rotateLocal({0, 5, 0}); }},
      {"the object changes parent, keeping its place", [&] { arrow.transform().setParent(&other.transform(), true); }},
      {"its new parent moves", [&] { other.transform().setLocalPosition({0, 0, 9}); }},
      {"its old parent moves", [&] { face.transform().setLocalPosition({0, 3, 0}); }},
      {"the chain hangs under an interface rectangle", [&] { other.transform().setParent(&panel.transform(), false); }},
      {"the rectangle moves by its anchors", [&] { panel.rectTransform()->anchoredPosition = {5, 7}; }},
      {"the chain leaves the rectangle", [&] { other.transform().setParent(nullptr, true); }},
      {"its parent's parent is taken away, keeping nothing", [&] { arrow.transform().setParent(nullptr, false); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    // Read first, so that what is kept is from before the step.
    for (GameObject* o : {&stand, &face, &arrow, &feather}) (void)o->transform().worldMatrix();
    step();
    // The feather matters here although no step touches it directly: it goes stale through its
    // parents alone.
    for (GameObject* o : {&stand, &face, &arrow, &feather, &other}) {
      SCOPED_TRACE(o->name());
      const Transform& t = o->transform();
      const Reference r = referenceOf(t);
      // Exact equality, with no tolerance: a kept value has to be the very one a fresh calculation
      // gives.
      EXPECT_EQ(t.worldMatrix(), r.matrix);
      EXPECT_EQ(t.rotation(), r.rotation);
      EXPECT_EQ(t.lossyScale(), r.scale);
      expectNear(t.position(), glm::vec3(r.matrix[3]), "position");
    }
  }
}

// Placing an object in the world in one call leaves it where the two calls would.
TEST(Transform, PositionAndRotationAtOnceEqualThePairOfCalls) {
  Engine engine;
  GameObject& stand = GameObject::create("stand");
  stand.transform().setLocalPosition({1, 2, 3});
  stand.transform().setLocalEulerAngles({10, 70, 0});
  // With an uneven scale and a turn about two axes, converting the world position into local
  // values depends on the whole parent matrix, so a shortcut in the combined call would show.
  stand.transform().setLocalScale({2, 2, 0.5f});
  GameObject& a = GameObject::create("a");
  GameObject& b = GameObject::create("b");
  GameObject& loose = GameObject::create("loose");
  GameObject& looseToo = GameObject::create("looseToo");
  a.transform().setParent(&stand.transform(), false);
  b.transform().setParent(&stand.transform(), false);
  const glm::vec3 p(-3, 4, 8);
  const glm::quat q = quatFromEuler({15, 200, 40});
  a.transform().setPositionAndRotation(p, q);
  b.transform().setPosition(p);
  b.transform().setRotation(q);
  // The same comparison without a parent, where no conversion into a parent's space is needed.
  loose.transform().setPositionAndRotation(p, q);
  looseToo.transform().setPosition(p);
  looseToo.transform().setRotation(q);
  // Compares what is stored, the local values, and does so exactly; world positions that were
  // merely close would not be enough.
  EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
  EXPECT_EQ(a.transform().localRotation(), b.transform().localRotation());
  EXPECT_EQ(loose.transform().localPosition(), looseToo.transform().localPosition());
  EXPECT_EQ(loose.transform().localRotation(), looseToo.transform().localRotation());
}

TEST(Transform, UnderAnInterfaceRectangleTheStampIsNewAtEveryCall) {
  Engine engine;
  GameObject& panel = GameObject::createUi("panel");
  GameObject& model = GameObject::create("model");
  model.transform().setParent(&panel.transform(), false);
  const uint64_t first = model.transform().chainVersion();
  panel.rectTransform()->anchoredPosition = {5, 5};  // moves it without a call the stamp could see
  // The caller must not find its old stamp again here, or it would go on using a placement from
  // before the rectangle moved.
  EXPECT_NE(model.transform().chainVersion(), first);
}

}  // namespace
}  // namespace nock
