/*
 * Builds the unit shapes as vertices and triangles and keeps them for the rest of the run. The
 * first call of a Meshes method runs its build function, keep() moves the result into the list of
 * all meshes and sets its id and bounds, and later calls return the same reference. Round solids
 * are profiles turned by lathe(); the rest are laid out directly. Vertices go in before the
 * triangles that use them, because addTriangle reads their normals to settle the winding.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <glm/geometric.hpp>

namespace nock {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSlices = 32;  // around the y axis: round enough for the target's rings at full screen

// Held by pointer so that a Mesh stays at its address while the list grows; the references Meshes
// hands out depend on that.
std::vector<std::unique_ptr<Mesh>>& allMeshes() {
  static std::vector<std::unique_ptr<Mesh>> meshes;
  return meshes;
}

Mesh& newMesh() {
  auto& all = allMeshes();
  all.push_back(std::make_unique<Mesh>());
  // The id is the place in the list. Nothing is taken out again, so ids stay dense and unique.
  all.back()->id = static_cast<uint32_t>(all.size() - 1);
  return *all.back();
}

// A point of a profile curve in the (radius, height) half plane, with its normal in that plane.
struct ProfilePoint {
  float r, y;
  float nr, ny;
};

// Turns a profile polyline about the y axis. Where a profile point sits on the axis its ring collapses to
// one point; the triangles that would have no area there are left out.
void lathe(Mesh& m, const std::vector<ProfilePoint>& profile) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  // A profile needs two points or more: with one, the v coordinate below would divide by zero.
  const auto rows = static_cast<uint32_t>(profile.size());
  for (uint32_t j = 0; j < rows; ++j) {
    const ProfilePoint& p = profile[j];
    const glm::vec2 n = glm::normalize(glm::vec2(p.nr, p.ny));
    // One vertex more than there are slices: the last lies on the first but has u = 1 instead of
    // 0, so a texture does not run backwards across the seam.
    for (int i = 0; i <= kSlices; ++i) {
      const float a = 2.f * kPi * static_cast<float>(i) / kSlices;
      const float c = std::cos(a), s = std::sin(a);
      m.addVertex({p.r * c, p.y, p.r * s}, {n.x * c, n.y, n.x * s},
                  {static_cast<float>(i) / kSlices, static_cast<float>(j) / static_cast<float>(rows - 1)});
    }
  }
  const uint32_t stride = kSlices + 1;
  for (uint32_t j = 0; j + 1 < rows; ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(kSlices); ++i) {
      // a and b lie on row j, d and c above them on row j + 1. With base 0, j = 1 and i = 0 they
      // are 33, 34, 66 and 67.
      const uint32_t a = base + j * stride + i, b = a + 1, d = a + stride, c = d + 1;
      // Triangle a b c has an edge on row j, a c d one on row j + 1, so each vanishes when its row
      // has radius 0. A cone's side, from 0.5 to 0, keeps only the first of the two.
      if (profile[j].r > 0.f) m.addTriangle(a, b, c);
      if (profile[j + 1].r > 0.f) m.addTriangle(a, c, d);
    }
  }
}

// A flat circle band in the xy plane between two radii (inner 0: a full disc), one face towards -z and one
// towards +z so that it shows from both sides.
void flatBand(Mesh& m, float inner, float outer) {
  // Both faces need their own vertices, as the normals differ; addTriangle gives them opposite
  // windings.
  for (const float side : {-1.f, 1.f}) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= kSlices; ++i) {
      const float a = 2.f * kPi * static_cast<float>(i) / kSlices;
      const glm::vec2 dir(std::cos(a), std::sin(a));
      for (const float r : {inner, outer}) {
        const glm::vec2 p = dir * r;
        m.addVertex({p.x, p.y, 0.f}, {0.f, 0.f, side}, p + 0.5f);
      }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(kSlices); ++i) {
      const uint32_t a = base + 2 * i, b = a + 1, c = a + 3, d = a + 2;  // inner, outer, next outer, next inner
      m.addTriangle(a, b, c);
      // With inner 0, a and d are both the centre, so this triangle would have no area.
      if (inner > 0.f) m.addTriangle(a, c, d);
    }
  }
}

// An arc of radius 0.5 in steps + 1 points, its angles measured from the equator: -pi/2 is the
// bottom pole, pi/2 the top.
std::vector<ProfilePoint> hemisphere(float yOffset, float fromAngle, float toAngle, int steps) {
  std::vector<ProfilePoint> pts;
  for (int k = 0; k <= steps; ++k) {
    const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(k) / static_cast<float>(steps);
    const float c = std::cos(phi), s = std::sin(phi);
    // The radius at a pole is written as exactly 0, since the cosine of a rounded pi/2 need not
    // be, and lathe tests for r > 0.
    pts.push_back({k == 0 && fromAngle <= -kPi / 2 ? 0.f : (k == steps && toAngle >= kPi / 2 ? 0.f : 0.5f * c),
                   yOffset + 0.5f * s, c, s});
  }
  return pts;
}

// Each face has four vertices of its own, because a corner needs a different normal on each face:
// 24 vertices and 12 triangles.
Mesh buildBox() {
  Mesh m;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (const float side : {-1.f, 1.f}) {
      const glm::vec3 n = axes[a] * side;
      const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      const auto base = static_cast<uint32_t>(m.vertices.size());
      for (int k = 0; k < 4; ++k) {
        const float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
        const float sv = (k >= 2) ? 0.5f : -0.5f;
        m.addVertex(n * 0.5f + u * su + v * sv, n, {su + 0.5f, sv + 0.5f});
      }
      m.addTriangle(base, base + 1, base + 2);
      m.addTriangle(base, base + 2, base + 3);
    }
  }
  return m;
}

Mesh buildSphere() {
  Mesh m;
  lathe(m, hemisphere(0.f, -kPi / 2, kPi / 2, 24));
  return m;
}

Mesh buildCapsule() {
  Mesh m;
  // The lower arc ends at y = -0.5 and the upper starts at y = 0.5, both with radius 0.5, so the
  // strip lathe puts between them is the straight side.
  std::vector<ProfilePoint> pts = hemisphere(-0.5f, -kPi / 2, 0.f, 12);
  const std::vector<ProfilePoint> upper = hemisphere(0.5f, 0.f, kPi / 2, 12);
  pts.insert(pts.end(), upper.begin(), upper.end());
  lathe(m, pts);
  return m;
}

// Side and caps are separate lathe passes: sharing rim vertices would blend their normals and
// round off the edge.
Mesh buildCylinder() {
  Mesh m;
  lathe(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
  lathe(m, {{0.5f, 0.5f, 0, 1}, {0.f, 0.5f, 0, 1}});
  lathe(m, {{0.f, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}});
  return m;
}

Mesh buildCone() {
  Mesh m;
  // The side's normal leans up by the slope: height 1 over radius 0.5.
  lathe(m, {{0.5f, -0.5f, 1.f, 0.5f}, {0.f, 0.5f, 1.f, 0.5f}});
  lathe(m, {{0.f, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}});
  return m;
}

Mesh buildFlat(float inner) {
  Mesh m;
  flatBand(m, inner, 0.5f);
  return m;
}

// u and v need not be ordered to suit n. For the ground plane x cross z is -y while n is +y, and
// addTriangle swaps the corners.
Mesh buildPlane(glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  Mesh m;
  for (int k = 0; k < 4; ++k) {
    const float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
    const float sv = (k >= 2) ? 0.5f : -0.5f;
    m.addVertex(u * su + v * sv, n, {su + 0.5f, sv + 0.5f});
  }
  m.addTriangle(0, 1, 2);
  m.addTriangle(0, 2, 3);
  return m;
}

const Mesh& keep(Mesh built) {
  Mesh& m = newMesh();
  // The move overwrites the id too, so it is saved here and put back.
  const uint32_t id = m.id;
  m = std::move(built);
  m.id = id;
  m.computeBounds();
  return m;
}

}  // namespace

// The normal may have any length except zero, which cannot be normalized.
uint32_t Mesh::addVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  vertices.push_back({position, glm::normalize(normal), uv});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
  const glm::vec3 face = glm::cross(pb - pa, pc - pa);
  const glm::vec3 normals = vertices[a].normal + vertices[b].normal + vertices[c].normal;
  // A face pointing against the sum of its corner normals is reversed by swapping two corners.
  if (glm::dot(face, normals) < 0.f) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

// Centres the sphere on the bounding box, then reaches for the farthest vertex: the unit box gets
// radius 0.866. An empty mesh keeps its old bounds.
void Mesh::computeBounds() {
  if (vertices.empty()) return;
  glm::vec3 lo = vertices[0].position, hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  boundsCenter = (lo + hi) * 0.5f;
  boundsRadius = 0.f;
  for (const MeshVertex& v : vertices) boundsRadius = std::max(boundsRadius, glm::length(v.position - boundsCenter));
}

const Mesh& Meshes::box() {
  static const Mesh& m = keep(buildBox());
  return m;
}
const Mesh& Meshes::sphere() {
  static const Mesh& m = keep(buildSphere());
  return m;
}
const Mesh& Meshes::cylinder() {
  static const Mesh& m = keep(buildCylinder());
  return m;
}
const Mesh& Meshes::cone() {
  static const Mesh& m = keep(buildCone());
  return m;
}
const Mesh& Meshes::capsule() {
  static const Mesh& m = keep(buildCapsule());
  return m;
}
const Mesh& Meshes::disc() {
  static const Mesh& m = keep(buildFlat(0.f));
  return m;
}
const Mesh& Meshes::ring(float innerRadius) {
  // Keyed by the radius in tenths of a millimetre of the unit ring: the scene's few ring widths share.
  static std::map<int, const Mesh*> rings;
  const float inner = std::clamp(innerRadius, 0.f, 0.5f);
  const int key = static_cast<int>(std::lround(inner * 10000.f));
  auto it = rings.find(key);
  if (it != rings.end()) return *it->second;
  // Built from the rounded key, not the argument, so the mesh does not depend on who asks first:
  // 0.4 and 0.40004 both give 4000 and share a ring of 0.4.
  const Mesh& m = keep(buildFlat(static_cast<float>(key) / 10000.f));
  rings.emplace(key, &m);
  return m;
}
const Mesh& Meshes::plane() {
  static const Mesh& m = keep(buildPlane({1, 0, 0}, {0, 0, 1}, {0, 1, 0}));
  return m;
}
const Mesh& Meshes::quad() {
  static const Mesh& m = keep(buildPlane({1, 0, 0}, {0, 1, 0}, {0, 0, -1}));
  return m;
}

// Rises whenever a shape or ring width is first asked for, so a count read earlier may not cover a
// later id.
uint32_t Meshes::count() { return static_cast<uint32_t>(allMeshes().size()); }

}  // namespace nock
