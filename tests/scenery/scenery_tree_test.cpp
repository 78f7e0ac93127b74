/*
 * Checks the target, bow and arrow trees by measuring what the build functions return: names,
 * child order, local frames and world boxes. The target tests read the tree as built, except one
 * that shifts the ring frames first. Tests that need the arrow on the bow go through placeOnBow,
 * which sets the world pose that their expectations about x, height and direction rest on. Child
 * indices are checked along with the pointers in the returned structs, so reordering children in a
 * builder can fail here even if the picture looks the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "scenery_bounds.h"
#include "scenes/RangeVisualsArrow.h"
#include "scenes/RangeVisualsBow.h"
#include "scenes/RangeVisualsTarget.h"

namespace nock {
namespace {

using testing::Box;
using testing::renderersUnder;
using testing::worldBox;

// The tolerance applies to each component on its own, not to the distance between the points. A
// mismatch is recorded without stopping the test, so later checks still report.
void expectNear(glm::vec3 a, glm::vec3 b, const std::string& what, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class SceneryTree : public ::testing::Test {
 protected:
  Engine engine;
};

// ---- target

// The hit-point marker reads a hit's local (z, x) as (across, up) on a picture of the face: the face's
// frame must give the shooter's right and up, or the marker lands mirrored.
TEST_F(SceneryTree, TargetFaceFrameGivesAcrossAndUpAsTheShooterSeesThem) {
  const TargetVisual t = buildTargetVisual();
  ASSERT_NE(t.face, nullptr);
  EXPECT_EQ(t.face->name(), "target");
  EXPECT_EQ(t.face->parentObject(), t.root);
  const Transform& f = t.face->transform();
  expectNear(f.right(), {0, 1, 0}, "local x is world up");
  expectNear(f.forward(), {0, 0, 1}, "local z is world +z, the right of a shooter looking along -x");
  expectNear(f.up(), {-1, 0, 0}, "local y points into the boss");
  // A point painted on the shooter's right and above the centre reads as positive z and positive x.
  const glm::vec3 local = f.inverseTransformPoint(f.position() + glm::vec3(0.f, 0.3f, 0.2f));
  // Local x follows world y and local z follows world z, so the offset (0, 0.3, 0.2) comes back as
  // x = 0.3 and z = 0.2.
  EXPECT_NEAR(local.x, 0.3f, 1e-4f);
  EXPECT_NEAR(local.z, 0.2f, 1e-4f);
}

TEST_F(SceneryTree, RingsAreTenthsOfTheFaceInStandardColours) {
  for (float radius : {0.6f, 1.0f, 1.5f}) {
    TargetVisualOptions o;
    o.faceRadius = radius;
    const TargetVisual t = buildTargetVisual(o);
    for (int k = 1; k <= 10; ++k) {
      SCOPED_TRACE("radius " + std::to_string(radius) + ", ring " + std::to_string(k));
      // Rings count from 1 at the outside to 10 in the middle, while the arrays and child indices
      // start at 0.
      const GameObject* ring = t.rings[static_cast<size_t>(k - 1)];
      ASSERT_NE(ring, nullptr);
      EXPECT_EQ(ring->name(), "Ring" + std::to_string(k));
      EXPECT_EQ(&t.face->child(k - 1), ring);
      expectNear(ring->transform().localPosition(), glm::vec3(0.f), "ring frame at the face's centre");
      expectNear(ring->transform().localScale(), glm::vec3(1.f), "ring frame unscaled");
      // Ring 1 reaches the full radius and ring 10 a tenth of it; with radius 0.6, ring 4 ends at
      // 0.6 * 7 / 10 = 0.42.
      const float outer = radius * static_cast<float>(11 - k) / 10.f;
      EXPECT_NEAR(t.ringRadii[static_cast<size_t>(k - 1)], outer, 1e-5f);

      EXPECT_EQ(ring->childCount(), 0) << "an empty frame for the trigger";
      // The face's first ten children are the empty ring frames. Child 10 holds the paint, one
      // child per ring in the same order, so a frame can move without taking its paint along.
      const auto paint = renderersUnder(t.face->child(10).child(k - 1));
      ASSERT_EQ(paint.size(), 1u);
      const Box b = worldBox(*paint[0]);
      // Painted up to its outer line, flat and facing along x.
      EXPECT_NEAR(b.max.y - t.face->transform().position().y, outer, 0.01f * radius);
      EXPECT_LT(b.max.x - b.min.x, 1e-3f);
      const glm::vec4 c = paint[0]->color;
      // Integer division pairs the rings by colour: rings 1 and 2 give 0, rings 9 and 10 give 4.
      switch ((k - 1) / 2) {
        // If the smallest channel is bright, all three are; the black case uses the largest
        // channel in the same way.
        case 0: EXPECT_GT(std::min({c.r, c.g, c.b}), 0.85f) << "white"; break;
        case 1: EXPECT_LT(std::max({c.r, c.g, c.b}), 0.2f) << "black"; break;
        case 2: EXPECT_GT(c.b, c.r + 0.4f) << "blue"; break;
        case 3: EXPECT_GT(c.r, c.g + 0.4f) << "red"; break;
        case 4: EXPECT_TRUE(c.r > 0.85f && c.g > 0.7f && c.b < 0.4f) << "gold"; break;
      }
    }
  }
}

TEST_F(SceneryTree, FaceIsPaintedOnTheShootersSideOfTheStrawAndTheBossRestsOnTheStand) {
  const TargetVisual t = buildTargetVisual();
  // The scenes stack the ring frames towards the shooter for their triggers; the paint stays put.
  for (GameObject* ring : t.rings) ring->transform().setLocalPosition({0.f, -0.05f, 0.f});
  // Measured after the ring frames have moved. The face's local y is world -x, so their shift of
  // -0.05 is 0.05 towards the shooter.
  const Box face = worldBox(*t.face);
  const Box boss = worldBox(*t.boss);
  EXPECT_LT(face.max.x - face.min.x, 0.01f);
  // The shooter looks along -x from the side of greater x, so the front of the straw is its
  // largest x.
  EXPECT_GT(face.min.x, boss.max.x) << "the paint must not sink into the straw";
  EXPECT_GT(boss.min.y, 0.f);
  // The first radius is the outer line of ring 1, so twice that is the face's full height.
  EXPECT_GE(boss.max.y - boss.min.y, 2.f * t.ringRadii[0]) << "the boss carries the whole face";
  // The boss's collider is sized from the reported measures.
  EXPECT_NEAR(boss.max.y - boss.min.y, 2.f * t.bossRadius, 0.02f);
  EXPECT_NEAR(boss.max.x - boss.min.x, t.bossDepth, 0.01f);
  expectNear(t.boss->transform().lossyScale(), glm::vec3(1.f), "boss frame unscaled");

  // Stays null if no part has the name; the assertion after the loop stops the test before it is
  // dereferenced.
  const GameObject* cradle = nullptr;
  for (int i = 0; i < t.stand->childCount(); ++i) {
    const GameObject& part = t.stand->child(i);
    const auto r = renderersUnder(part);
    ASSERT_EQ(r.size(), 1u) << part.name();
    // The scenes fit a unit box collider to every part of the stand.
    EXPECT_EQ(r[0]->mesh, &Meshes::box()) << part.name();
    // The one renderer must sit on the part itself: a mesh on a child could have an offset or
    // scale that a box fitted to the part would not follow.
    EXPECT_EQ(&r[0]->gameObject(), &part) << part.name();
    if (part.name() == "Cradle") cradle = &part;
  }
  ASSERT_NE(cradle, nullptr);
  EXPECT_NEAR(worldBox(*cradle).max.y, boss.min.y, 0.01f);
}

// ---- bow and arrow as the shooter places them

struct PlacedBow {
  // The arrow's root is a child of the bow's root, so moving or turning the bow carries the arrow
  // along.
  BowVisual bow;
  ArrowVisual arrow;
};

// Places the bow first, then hangs the arrow on it with a zero local position, so both roots share
// one point. The arrow's angles are world angles, not added to the bow's: -90 about y turns its +z
// axis to world -x, whereas -180 - 90 = -270 would point it back at the shooter.
PlacedBow placeOnBow(float arrowLength) {
  PlacedBow p;
  p.bow = buildBowVisual(arrowLength);
  p.bow.root->transform().setPosition({34.f, 1.5f, 0.f});
  p.bow.root->transform().setEulerAngles({0.f, -180.f, 0.f});
  ArrowVisualOptions o;
  o.length = arrowLength;
  p.arrow = buildArrowVisual(o);
  p.arrow.root->transform().setParent(&p.bow.root->transform(), false);
  p.arrow.root->transform().setLocalPosition(glm::vec3(0.f));
  p.arrow.root->transform().setEulerAngles({0.f, -90.f, 0.f});
  return p;
}

// Projects p onto the line through a and b and clamps the result to the segment, so a point past
// an end is measured to that end. With a = (0,0,0), b = (0,2,0) and p = (1,3,0), t is 6 / 4,
// clamped to 1, and the distance is about 1.41. The ends must differ, as their squared distance is
// the divisor.
float distanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(p - (a + t * ab));
}

TEST_F(SceneryTree, ArrowOnTheBowPointsDownTheRangeWithItsNockOnTheString) {
  // The length goes to both builders, because the string has to sit where the nock of that arrow
  // ends up.
  for (float length : {kArrowLength, 1.2f}) {
    SCOPED_TRACE("arrow length " + std::to_string(length));
    const PlacedBow p = placeOnBow(length);
    const glm::vec3 tip = p.arrow.hitMark->transform().position();
    const glm::vec3 nock = p.arrow.nockPoint->transform().position();
    expectNear(tip - nock, {-length, 0.f, 0.f}, "point towards -x, nock towards the shooter");
    const glm::vec3 a = p.bow.stringStart->transform().position();
    const glm::vec3 b = p.bow.stringEnd->transform().position();
    // placeOnBow sets the bow at height 1.5, so the string has to reach more than 0.8 above and
    // below the arrow.
    EXPECT_GT(a.y, 1.5f + 0.8f);
    EXPECT_LT(b.y, 1.5f - 0.8f);
    EXPECT_LT(distanceToSegment(nock, a, b), 1e-3f) << "the straight string passes through the nock";
    // The grip is in front of the string, on the arrow's way.
    EXPECT_LT(worldBox(*p.bow.riser).max.x, nock.x);
  }
}

TEST_F(SceneryTree, FullyDrawnArrowStillRestsInFrontOfTheGrip) {
  const PlacedBow p = placeOnBow(kArrowLength);
  // The draw slides the arrow back by up to 1.5 along the bow's x.
  p.arrow.root->transform().setLocalPosition({-1.5f, 0.f, 0.f});
  EXPECT_LT(p.arrow.hitMark->transform().position().x, worldBox(*p.bow.riser).max.x);
}

TEST_F(SceneryTree, RiserLeavesTheArrowsPathFree) {
  const BowVisual bow = buildBowVisual();
  // The bow stays as built here, so the arrow's path runs along x through the origin, as thick as
  // the shaft. The renderers of the whole bow are tried against it, not just the riser's.
  Box path;
  path.min = {-kArrowLength * 0.5f, -kArrowShaftRadius, -kArrowShaftRadius};
  path.max = {kArrowLength * 0.5f, kArrowShaftRadius, kArrowShaftRadius};
  for (const MeshRenderer* r : renderersUnder(*bow.root))
    EXPECT_FALSE(worldBox(*r).overlaps(path)) << r->gameObject().path();
}

TEST_F(SceneryTree, PositiveHingeTurnBendsBothLimbsTowardsTheString) {
  const PlacedBow p = placeOnBow(kArrowLength);
  const glm::vec3 start0 = p.bow.stringStart->transform().position();
  const glm::vec3 end0 = p.bow.stringEnd->transform().position();
  EXPECT_EQ(p.bow.root->child(1).name(), "Limb_Upper");
  EXPECT_EQ(p.bow.root->child(2).name(), "Limb_Lower");
  EXPECT_EQ(p.bow.upperLimb->child(0).name(), "BowStringStart");
  EXPECT_EQ(p.bow.lowerLimb->child(0).name(), "BowStringEnd");
  // The same turn goes to both limbs. In a shared hinge frame it would swing one tip forwards and
  // the other back, so the two hinges have to mirror each other for the checks below to hold.
  for (GameObject* limb : {p.bow.upperLimb, p.bow.lowerLimb}) limb->transform().rotateLocal({0.f, 0.f, 20.f});
  const glm::vec3 start1 = p.bow.stringStart->transform().position();
  const glm::vec3 end1 = p.bow.stringEnd->transform().position();
  // The string side of the placed bow is world +x (towards the shooter); bent tips also come closer together.
  EXPECT_GT(start1.x, start0.x + 0.05f);
  EXPECT_GT(end1.x, end0.x + 0.05f);
  EXPECT_NEAR(start1.x, end1.x, 1e-4f) << "both limbs bend alike";
  EXPECT_LT(start1.y - end1.y, start0.y - end0.y);
}

TEST_F(SceneryTree, ArrowTreeHasTheModelHeadHitMarkAndNockWhereTheGameLooks) {
  for (float length : {kArrowLength, 1.f}) {
    SCOPED_TRACE("arrow length " + std::to_string(length));
    ArrowVisualOptions o;
    o.length = length;
    const ArrowVisual a = buildArrowVisual(o);
    const GameObject& model = a.root->child(0);
    EXPECT_EQ(model.name(), "Arrow_Model");
    // Stops the test before child(2) is read from a model with fewer children.
    ASSERT_GE(model.childCount(), 3);
    EXPECT_EQ(&model.child(0), a.head);
    EXPECT_EQ(a.head->name(), "ArrowHead");
    EXPECT_EQ(&a.head->child(0), a.hitMark);
    EXPECT_EQ(a.hitMark->name(), "HitMark");
    EXPECT_EQ(&model.child(2), a.nockPoint);
    EXPECT_EQ(a.nockPoint->name(), "NockPoint");

    // The arrow is centred on its root along z: length 1 puts the point at 0.5 and the nock at
    // -0.5.
    EXPECT_NEAR(a.hitMark->transform().position().z, 0.5f * length, 1e-5f);
    EXPECT_NEAR(a.nockPoint->transform().position().z, -0.5f * length, 1e-5f);
    const Box all = worldBox(*a.root);
    EXPECT_LE(all.max.z, a.hitMark->transform().position().z + 1e-4f) << "the hit mark is the very tip";
    EXPECT_LT(all.min.z, a.nockPoint->transform().position().z) << "the nock reaches behind the string";
    // The nock may reach past the string, but by less than 0.05.
    EXPECT_GT(all.min.z, -0.5f * length - 0.05f);
    const Box head = worldBox(*a.head);
    EXPECT_GT(head.min.z, 0.5f * length - 0.2f) << "the point is at the front";
  }
}

TEST_F(SceneryTree, ArrowTemplateShowsNothingUntilCopied) {
  ArrowVisualOptions o;
  o.asTemplate = true;
  const ArrowVisual a = buildArrowVisual(o);
  EXPECT_TRUE(a.root->isTemplate());
  // Bound by reference, so the second loop sees the list as it stands after the copy has been
  // made.
  const auto& live = MeshRenderer::all();
  for (const MeshRenderer* r : renderersUnder(*a.root))
    EXPECT_EQ(std::find(live.begin(), live.end(), r), live.end()) << r->gameObject().path();

  GameObject& copy = GameObject::instantiate(*a.root);
  // The path is model, head, hit mark: a copy keeps the child order of its template.
  EXPECT_EQ(copy.child(0).child(0).child(0).name(), "HitMark");
  for (const MeshRenderer* r : renderersUnder(copy))
    EXPECT_NE(std::find(live.begin(), live.end(), r), live.end()) << r->gameObject().path();
}

}  // namespace
}  // namespace nock
