/*
 * Checks the built-in meshes against the ideal shapes they stand for. The table of shapes gives a
 * getter, the expected volume and the box size for each, and two tests walk it: one for indices,
 * normals, bounds, closedness and volume, the other for winding against the vertex normals. The
 * remaining tests look at the sphere's surface, the ring's hole, and the sharing and numbering of
 * meshes.
 */
#include "platform/render/mesh.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace nock {
namespace {

constexpr float kPi = 3.14159265358979f;

using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so 0.5 becomes 5000. Vertices that are split for their normals but
// stand at the same place get the same key, and tiny rounding differences do not open a seam.
Key key(glm::vec3 p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Every edge, by the positions of its ends, is crossed once in each direction: the surface has no holes and
// consistent winding. Triangles that collapse to a point or a line are not counted.
bool closed(const Mesh& m) {
  // The smaller key comes first, so both directions of an edge share one counter: +1 one way, -1
  // the other. Two neighbouring triangles give 1 - 1 = 0; an edge with a triangle on one side only
  // stays at 1 or -1.
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Key k[3] = {key(m.vertices[m.indices[t]].position), key(m.vertices[m.indices[t + 1]].position),
                      key(m.vertices[m.indices[t + 2]].position)};
    // An edge from a point to itself would land in the else branch below with nothing to cancel
    // it, and the mesh would count as open.
    if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) continue;
    for (int e = 0; e < 3; ++e) {
      const Key a = k[e], b = k[(e + 1) % 3];
      if (a < b) ++edges[{a, b}];
      else --edges[{b, a}];
    }
  }
  for (const auto& [edge, balance] : edges)
    if (balance != 0) return false;
  return true;
}

// The enclosed volume by the divergence theorem: positive when the faces wind about outward normals.
float signedVolume(const Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                    c = m.vertices[m.indices[t + 2]].position;
    // The signed volume of the tetrahedron from the origin to the triangle. Over a closed surface
    // the parts outside the shape cancel out, wherever the origin lies.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

struct ShapeCase {
  const char* name;
  const Mesh& (*get)();
  bool closed;
  float volume;        // of the ideal shape; the tessellated one is a little smaller
  glm::vec3 halfSize;  // of the bounding box
};

// Fixes the inner radius, so that the ring fits the getter without arguments that the table needs.
const Mesh& ring30() { return Meshes::ring(0.3f); }

// The capsule is a cylinder of height 1 with a half sphere of radius 0.5 on either end: 0.785 +
// 0.524 = 1.309, and 0.5 + 0.5 = 1 for half its height. Disc and ring are flat yet closed, because
// they have faces on both sides, whose volumes cancel to 0.
const ShapeCase kShapes[] = {
    {"box", &Meshes::box, true, 1.f, {0.5f, 0.5f, 0.5f}},
    {"sphere", &Meshes::sphere, true, 4.f / 3.f * kPi * 0.125f, {0.5f, 0.5f, 0.5f}},
    {"cylinder", &Meshes::cylinder, true, kPi * 0.25f, {0.5f, 0.5f, 0.5f}},
    {"cone", &Meshes::cone, true, kPi * 0.25f / 3.f, {0.5f, 0.5f, 0.5f}},
    {"capsule", &Meshes::capsule, true, kPi * 0.25f + 4.f / 3.f * kPi * 0.125f, {0.5f, 1.f, 0.5f}},
    {"disc", &Meshes::disc, true, 0.f, {0.5f, 0.5f, 0.f}},
    {"ring", &ring30, true, 0.f, {0.5f, 0.5f, 0.f}},
    {"plane", &Meshes::plane, false, 0.f, {0.5f, 0.f, 0.5f}},
    {"quad", &Meshes::quad, false, 0.f, {0.5f, 0.5f, 0.f}},
};

TEST(MeshTest, ShapesAreWellFormed) {
  for (const auto& s : kShapes) {
    SCOPED_TRACE(s.name);
    const Mesh& m = s.get();
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    // Comes before the helpers below, which use the indices without checking them; the ASSERT ends
    // the test on a bad one.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-5f);
      EXPECT_LE(glm::length(v.position - m.boundsCenter), m.boundsRadius + 1e-5f);
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(hi[a], s.halfSize[a], 1e-4f);
      EXPECT_NEAR(lo[a], -s.halfSize[a], 1e-4f);
    }
    EXPECT_EQ(closed(m), s.closed);
    if (s.closed) {
      // Allows 2% for tessellation, about 0.0105 for the sphere. The added 1e-5 is the whole
      // allowance for the flat shapes, where 2% of nothing is nothing.
      EXPECT_NEAR(signedVolume(m), s.volume, 0.02f * s.volume + 1e-5f);
    }
  }
}

TEST(MeshTest, FacesAgreeWithTheirNormals) {
  for (const auto& s : kShapes) {
    SCOPED_TRACE(s.name);
    const Mesh& m = s.get();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
      const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::length(face), 1e-8f) << "triangle " << t / 3 << " has no area";
      // On a curved shape the corner normals differ from the face's own, so just the side they
      // point to is compared.
      EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.f) << "triangle " << t / 3;
    }
  }
}

TEST(MeshTest, SphereVerticesLieOnTheSurfaceWithNormalsPointingOut) {
  for (const MeshVertex& v : Meshes::sphere().vertices) {
    EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
    EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.f, 1e-4f);
  }
}

TEST(MeshTest, RingHasItsHole) {
  const Mesh& r = Meshes::ring(0.3f);
  for (const MeshVertex& v : r.vertices) {
    // The distance from the z axis: a vertex has to lie on the inner or the outer rim, so one at
    // the centre, as a filled disc might have, would fail.
    const float d = glm::length(glm::vec2(v.position));
    EXPECT_TRUE(std::abs(d - 0.3f) < 1e-4f || std::abs(d - 0.5f) < 1e-4f) << d;
  }
}

TEST(MeshTest, ShapesAreBuiltOnceAndShared) {
  EXPECT_EQ(&Meshes::box(), &Meshes::box());
  EXPECT_EQ(&Meshes::ring(0.3f), &Meshes::ring(0.3f));
  EXPECT_NE(&Meshes::ring(0.3f), &Meshes::ring(0.2f));
  // Ids are dense, so the renderer can keep GPU copies in a plain array.
  EXPECT_NE(Meshes::box().id, Meshes::sphere().id);
  // Both ids are taken before count() is asked, so the two meshes exist by the time they are
  // counted.
  const uint32_t ringId = Meshes::ring(0.2f).id, quadId = Meshes::quad().id;
  EXPECT_LT(ringId, Meshes::count());
  EXPECT_LT(quadId, Meshes::count());
}

}  // namespace
}  // namespace nock
