#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_lighting.h"
#include "scenery_bounds.h"
#include "scenes/SceneryEnvironments.h"
#include "scenes/SceneryLayout.h"

namespace nock {
namespace {

using testing::Box;
using testing::renderersUnder;
using testing::worldBox;

struct Builder {
  const char* name;
  const char* landscape;
  EnvironmentVisual build(std::string objectName) const { return buildEnvironment(landscape, std::move(objectName)); }
};
const Builder kBuilders[] = {
    {"Envirnment1", "meadow"},
    {"Envirnment2", "autumn"},
    {"Envirnment3", "snow"},
};

void PrintTo(const Builder& b, std::ostream* os) { *os << b.name; }

class SceneryEnvironment : public ::testing::TestWithParam<Builder> {
 protected:
  Engine engine;
};

bool isGroundWork(const MeshRenderer& r) {
  const std::string& n = r.gameObject().name();
  return n == "Ground" || n == "GroundEdge";
}

TEST_P(SceneryEnvironment, HasAGroundPlaneAndItsOwnLightUnderTheRoot) {
  const EnvironmentVisual e = GetParam().build(GetParam().name);
  EXPECT_EQ(e.root->name(), GetParam().name);
  ASSERT_NE(e.ground, nullptr);
  EXPECT_NEAR(e.ground->transform().position().y, 0.f, 1e-6f);
  const auto* plane = e.ground->getComponent<MeshRenderer>();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->mesh, &Meshes::plane());
  const Box g = worldBox(*plane);
  EXPECT_LT(g.min.x, -300.f);
  EXPECT_GT(g.max.x, 300.f);
  EXPECT_LT(g.min.z, -300.f);
  EXPECT_GT(g.max.z, 300.f);

  ASSERT_NE(e.lighting, nullptr);
  EXPECT_EQ(e.lighting->gameObject().parentObject(), e.root);
  // The sun comes down from behind the shooter and from the side camera's side, so both views see lit faces.
  const glm::vec3 sun = e.lighting->transform().forward();
  EXPECT_LT(sun.y, -0.2f);
  EXPECT_LT(sun.x, 0.f);
  EXPECT_GT(sun.z, 0.f);
}

TEST_P(SceneryEnvironment, StaysCheapWithinAFewHundredRenderers) {
  const EnvironmentVisual e = GetParam().build(GetParam().name);
  const auto renderers = renderersUnder(*e.root);
  EXPECT_GT(renderers.size(), 100u);
  EXPECT_LE(renderers.size(), 500u);
}

TEST_P(SceneryEnvironment, NothingIsLostUnderTheGround) {
  const EnvironmentVisual e = GetParam().build(GetParam().name);
  for (const MeshRenderer* r : renderersUnder(*e.root)) {
    if (isGroundWork(*r)) continue;
    EXPECT_GT(worldBox(*r).max.y, 0.f) << r->gameObject().path();
  }
}

// The arrows fly from the bow towards the targets at about 1.5 m and arc up to several metres.
TEST_P(SceneryEnvironment, KeepsTheArrowsCorridorFree) {
  const EnvironmentVisual e = GetParam().build(GetParam().name);
  Box corridor;
  corridor.min = {kRangeMinX + 3.f, 0.3f, -(kRangeHalfWidth - 1.5f)};
  corridor.max = {kShooterX + 1.5f, 20.f, kRangeHalfWidth - 1.5f};
  for (const MeshRenderer* r : renderersUnder(*e.root))
    EXPECT_FALSE(worldBox(*r).overlaps(corridor)) << r->gameObject().path();
}

// The side camera looks along +z from between kNearSideClearZ and the ground's edge: whatever stands
// between it and the range, in the part of the land that the side view shows, must stay low.
TEST_P(SceneryEnvironment, KeepsTheSideViewOpen) {
  const EnvironmentVisual e = GetParam().build(GetParam().name);
  for (const MeshRenderer* r : renderersUnder(*e.root)) {
    const Box b = worldBox(*r);
    if (b.max.z <= kNearSideClearZ || b.min.z >= -3.f || b.max.x <= kSideViewMinX) continue;
    EXPECT_LE(b.max.y, kNearSideMaxHeight) << r->gameObject().path();
    // In front of the ground's cut edge nothing may reach below the ground: a level view would show it.
    if (b.min.z < kGroundEdgeZ && !isGroundWork(*r)) {
      EXPECT_GE(b.min.y, -1e-3f) << r->gameObject().path();
    }
  }
  // And below the horizon a level side view sees the ground's edge, not the sky.
  GameObject* edge = nullptr;
  for (const MeshRenderer* r : renderersUnder(*e.root))
    if (r->gameObject().name() == "GroundEdge") edge = &r->gameObject();
  ASSERT_NE(edge, nullptr);
  const Box b = worldBox(*edge);
  EXPECT_NEAR(b.min.z, kGroundEdgeZ, 1e-3f);
  EXPECT_LE(b.max.y, 0.f);
  EXPECT_LT(b.min.y, -50.f);
}

INSTANTIATE_TEST_SUITE_P(Each, SceneryEnvironment, ::testing::ValuesIn(kBuilders),
                         [](const ::testing::TestParamInfo<Builder>& p) { return std::string(p.param.name); });

// All three stand in the scene, inactive; the level shows one, and its sky, sun and fog must be the ones
// drawn, whichever was built or shown before.
TEST(SceneryEnvironments, ActivatingOneMakesItsLightTheScenes) {
  Engine engine;
  EnvironmentVisual envs[3];
  for (int i = 0; i < 3; ++i) {
    envs[i] = kBuilders[i].build(kBuilders[i].name);
    envs[i].root->setActive(false);
  }
  const int order[] = {2, 0, 1, 0};
  for (int shown : order) {
    SCOPED_TRACE(kBuilders[shown].name);
    envs[shown].root->setActive(true);
    const Lighting active = SceneLighting::active();
    const Lighting& own = envs[shown].lighting->lighting;
    EXPECT_EQ(active.skyTopColor, own.skyTopColor);
    EXPECT_EQ(active.fog, own.fog);
    EXPECT_EQ(active.fogColor, own.fogColor);
    EXPECT_EQ(active.sunColor, own.sunColor);
    envs[shown].root->setActive(false);
  }
  // Clearly different at a glance: no two skies alike.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_GT(glm::distance(envs[i].lighting->lighting.skyTopColor, envs[j].lighting->lighting.skyTopColor), 0.15f)
          << kBuilders[i].name << " vs " << kBuilders[j].name;
}

}  // namespace
}  // namespace nock
