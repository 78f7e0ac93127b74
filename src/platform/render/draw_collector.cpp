/*
 * Turns the live cameras and renderers into flat lists to be drawn in order: a pass per camera,
 * each naming a span of runs, each run naming a span of instances or line vertices. collect()
 * empties the lists, orders the cameras, prepares matrices and bounding spheres once for all of
 * them, then culls, sorts and emits for each camera in turn. axes_ and passFirstRun_ belong to the
 * camera being collected and are set before the emit methods read them. Spans are kept as indices
 * because the vectors may move as they grow.
 */
#include "platform/render/draw_collector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/drawn_poses.h"
#include "engine/game_object.h"
#include "platform/render/clip_space.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace nock {

namespace {

// The values also break ties in the translucent sort: at equal order and depth a mesh goes before
// a sprite, and a sprite before a line.
constexpr uint32_t kMesh = 0, kSprite = 1, kLine = 2;

float maxAxisScale(const glm::mat4& m) {
  // The columns' lengths are the scales along the object's axes. Scales of 1, 3 and 2 give 3, so a
  // bounding sphere grows by the largest stretch.
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// The mask keeps the shift below 32, where it would be undefined; layer 33 would share the bit of
// layer 1.
uint32_t layerBit(const GameObject& o) { return 1u << (static_cast<uint32_t>(o.layer()) & 31u); }

// The planes of the view volume, pointing inwards, from a clip matrix whose depth runs -w..w.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // GLM indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z; r3 + r0 is the test w + x >=
    // 0 written as a plane.
    const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing by the normal's length makes the plane test a distance in world units, comparable
    // with a radius. The tiny floor avoids dividing by zero.
    for (int i = 0; i < 6; ++i) planes[i] = p[i] / std::max(glm::length(glm::vec3(p[i])), 1e-20f);
  }
  // Rejects a sphere only when it lies wholly behind one plane. One near a corner may pass while
  // out of view, which costs a draw but never hides anything visible.
  bool sees(glm::vec3 c, float r) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

glm::ivec4 pixelBox(const Camera& cam) {
  const glm::vec2 s = Screen::size();
  const glm::vec2 lo = glm::clamp(cam.rect.min, glm::vec2(0.f), glm::vec2(1.f)) * s;
  const glm::vec2 hi = glm::clamp(cam.rect.max(), glm::vec2(0.f), glm::vec2(1.f)) * s;
  const glm::ivec2 a(std::lround(lo.x), std::lround(lo.y)), b(std::lround(hi.x), std::lround(hi.y));
  // Both edges are rounded, not the width, so neighbouring viewports meet without gap or overlap:
  // halves of a 1001 pixel window become 0 to 501 and 501 to 1001.
  return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

}  // namespace

DrawCollector::DrawCollector() {
  // Starting capacities, not limits: the vectors still grow when a scene needs more.
  meshes_.reserve(1024);
  sprites_.reserve(64);
  opaque_.reserve(1024);
  translucent_.reserve(256);
  instances_.reserve(2048);
  runs_.reserve(256);
  lineVertices_.reserve(64);
  passes_.reserve(4);
  cameras_.reserve(4);
}

void DrawCollector::collect() {
  passes_.clear();
  runs_.clear();
  instances_.clear();
  lineVertices_.clear();
  lighting_ = SceneLighting::active();

  // The sort works on a copy, since the order of the shared list decides which camera is the main
  // one.
  cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  // Lower depth first; equal depths keep the order in which the cameras were enabled.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  if (cameras_.empty()) return;

  prepare();
  for (const Camera* cam : cameras_) collectCamera(*cam);
}

void DrawCollector::prepare() {
  meshes_.clear();
  for (const MeshRenderer* r : MeshRenderer::all()) {
    if (!r->mesh || r->color.a <= 0.f) continue;
    const glm::mat4 m = DrawnPoses::worldMatrix(r->transform());
    // The sphere's centre moves with the whole matrix, while its radius takes only the largest
    // scale.
    meshes_.push_back({m, glm::vec3(m * glm::vec4(r->mesh->boundsCenter, 1.f)), r->mesh->boundsRadius * maxAxisScale(m),
                       layerBit(r->gameObject()), r});
  }
  sprites_.clear();
  for (const SpriteRenderer* s : SpriteRenderer::all()) {
    if (s->color.a <= 0.f) continue;
    const glm::mat4 m = DrawnPoses::worldMatrix(s->transform());
    // 0.7072 is just over half the diagonal of a unit square, so the sphere encloses a centred
    // rectangle with these sides whichever way it is turned, including towards the camera.
    const float r = 0.7072f * std::max(glm::length(glm::vec3(m[0])) * std::abs(s->size.x),
                                       glm::length(glm::vec3(m[1])) * std::abs(s->size.y));
    sprites_.push_back({m, glm::vec3(m[3]), r, layerBit(s->gameObject()), s});
  }
}

void DrawCollector::collectCamera(const Camera& cam) {
  CameraPass pass;
  // The pass keeps a plain pointer, so it is valid only while the camera lives.
  pass.camera = &cam;
  // Moving bodies, and the cameras that ride on them or keep up with them, are drawn where they are between
  // physics steps.
  const glm::mat4 view = cam.drawnViewMatrix();
  axes_ = cam.drawnAxes();
  const glm::mat4 proj = cam.projectionMatrix();
  pass.viewProjection = proj * view;
  pass.eye = cam.drawnPosition();
  pass.pixels = pixelBox(cam);
  pass.clear = cam.clearFlags;
  pass.background = cam.backgroundColor;
  // The sky is a direction per pixel; an orthographic view has none of its own, so it borrows the spread of
  // an ordinary lens to keep its gradient.
  glm::mat4 rotationOnly = view;
  // Without the translation the inverse gives directions that don't depend on where the camera
  // stands.
  rotationOnly[3] = glm::vec4(0, 0, 0, 1);
  // The clamp keeps the projection invertible: its tangent degenerates at 0 and 180 degrees.
  const float skyFov = cam.orthographic ? 60.f : std::clamp(cam.fieldOfView, 1.f, 179.f);
  pass.skyInverse = glm::inverse(clip::perspective(skyFov, cam.aspect(), 0.1f, 10.f) * rotationOnly);
  pass.firstRun = static_cast<uint32_t>(runs_.size());
  // Marks where this camera's runs begin, so that addInstance doesn't join onto the previous
  // camera's last run.
  passFirstRun_ = runs_.size();
  // A viewport without area still gets its pass, with no runs, so passes match the ordered cameras
  // one to one.
  if (pass.pixels.z == 0 || pass.pixels.w == 0) {
    passes_.push_back(pass);
    return;
  }

  const Frustum frustum(pass.viewProjection);
  const glm::vec3 forward = axes_[2];
  opaque_.clear();
  translucent_.clear();
  for (uint32_t i = 0; i < meshes_.size(); ++i) {
    const Prepared& p = meshes_[i];
    if (!(p.layerBit & cam.cullingMask) || !frustum.sees(p.center, p.radius)) continue;
    const auto* r = static_cast<const MeshRenderer*>(p.source);
    // Depth is measured along the view direction, not as the distance to the eye, so objects in a
    // plane parallel to the screen sort as equals.
    const float depth = glm::dot(p.center - pass.eye, forward);
    // Only translucent meshes carry their sorting order; opaque ones get 0 and are sorted by mesh
    // alone.
    if (r->color.a < 1.f) translucent_.push_back({r->sortingOrder, depth, kMesh, i, r->mesh->id});
    else opaque_.push_back({0, depth, kMesh, i, r->mesh->id});
  }
  for (uint32_t i = 0; i < sprites_.size(); ++i) {
    const Prepared& p = sprites_[i];
    if (!(p.layerBit & cam.cullingMask) || !frustum.sees(p.center, p.radius)) continue;
    const auto* s = static_cast<const SpriteRenderer*>(p.source);
    translucent_.push_back({s->sortingOrder, glm::dot(p.center - pass.eye, forward), kSprite, i, Meshes::quad().id});
  }
  const auto& lines = LineRenderer::all();
  for (uint32_t i = 0; i < lines.size(); ++i) {
    const LineRenderer& l = *lines[i];
    // Two points are the least that make a strip, and emitLine divides by the count less one.
    // Lines are filtered by layer but not tested against the frustum.
    if (l.positionCount() < 2 || l.color.a <= 0.f || !(layerBit(l.gameObject()) & cam.cullingMask)) continue;
    glm::vec3 c(0.f);
    for (const glm::vec3& p : l.positions()) c += p;
    // The whole line sorts by the average of its points, so a long one has a single depth.
    c /= static_cast<float>(l.positionCount());
    translucent_.push_back({l.sortingOrder, glm::dot(c - pass.eye, forward), kLine, i, 0});
  }

  // Opaque: grouped by mesh so each shape is one instanced draw.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const Item& a, const Item& b) { return a.meshId != b.meshId ? a.meshId < b.meshId : a.index < b.index; });
  // Translucent: by sorting order, then back to front.
  std::sort(translucent_.begin(), translucent_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    // The index makes the order complete. std::sort may place equal items either way, so without
    // it overlapping translucent things could swap between frames.
    return a.index < b.index;
  });

  // Emitting appends to runs_, so the order of these two loops is the order of drawing.
  for (const Item& it : opaque_) emitMesh(meshes_[it.index], false);
  for (const Item& it : translucent_) {
    if (it.kind == kMesh) emitMesh(meshes_[it.index], true);
    else if (it.kind == kSprite) emitSprite(sprites_[it.index]);
    else emitLine(*lines[it.index], pass, cam);
  }
  pass.runCount = static_cast<uint32_t>(runs_.size()) - pass.firstRun;
  passes_.push_back(pass);
}

void DrawCollector::addInstance(const DrawInstance& inst, const Mesh* mesh, bool translucent, bool cull) {
  // A run of an earlier camera's pass is never extended.
  if (runs_.size() > passFirstRun_) {
    DrawRun& last = runs_.back();
    // Only the latest run can grow, which keeps its instances contiguous and the sorted order
    // intact: translucent meshes A, A, B, A make three runs. A line's run has a null mesh and is
    // never joined.
    if (last.mesh && last.mesh == mesh && last.translucent == translucent && last.cullBackFaces == cull) {
      instances_.push_back(inst);
      ++last.instanceCount;
      return;
    }
  }
  DrawRun run;
  run.mesh = mesh;
  // Read before the instance is pushed, so it is that instance's own index.
  run.firstInstance = static_cast<uint32_t>(instances_.size());
  run.instanceCount = 1;
  run.translucent = translucent;
  run.cullBackFaces = cull;
  runs_.push_back(run);
  instances_.push_back(inst);
}

void DrawCollector::emitMesh(const Prepared& p, bool translucent) {
  const auto* r = static_cast<const MeshRenderer*>(p.source);
  const glm::mat3 m(p.model);
  // The cofactor matrix turns normals like the inverse transpose but stays finite for a shape flattened to
  // zero thickness; a mirrored shape has its faces turned inside out, so it is drawn without culling.
  const float det = glm::determinant(m);
  const float sign = det < 0.f ? -1.f : 1.f;
  DrawInstance inst;
  inst.model = p.model;
  // A scale of 2, 1, 1 gives normal columns of length 1, 2, 2, the inverse transpose times the
  // determinant 2: right in direction but not of unit length. The sign cancels the flip that a
  // negative determinant would bring.
  inst.normal0 = glm::cross(m[1], m[2]) * sign;
  inst.normal1 = glm::cross(m[2], m[0]) * sign;
  inst.normal2 = glm::cross(m[0], m[1]) * sign;
  inst.color = r->color;
  inst.params = {r->lit ? 1.f : 0.f, 0.f, 0.f, 0.f};
  addInstance(inst, r->mesh, translucent, det >= 0.f);
}

void DrawCollector::emitSprite(const Prepared& p) {
  const auto* s = static_cast<const SpriteRenderer*>(p.source);
  glm::mat4 m;
  // A sprite facing the camera takes the camera's axes in place of its own rotation, and keeps
  // only its scale and position.
  if (s->faceCamera) {
    const float sx = glm::length(glm::vec3(p.model[0])) * s->size.x;
    const float sy = glm::length(glm::vec3(p.model[1])) * s->size.y;
    m = glm::mat4(axes_);
    m[0] *= sx;
    m[1] *= sy;
    m[3] = p.model[3];
  } else {
    m = p.model;
    m[0] *= s->size.x;
    m[1] *= s->size.y;
  }
  // A sprite scaled to nothing in its own plane shows nothing.
  if (glm::length(glm::cross(glm::vec3(m[0]), glm::vec3(m[1]))) < 1e-12f) return;
  DrawInstance inst;
  inst.model = m;
  inst.normal0 = {1, 0, 0};
  inst.normal1 = {0, 1, 0};
  inst.normal2 = {0, 0, 1};
  inst.color = s->color;
  const float shape = s->shape == SpriteRenderer::Shape::Square ? 0.f : (s->shape == SpriteRenderer::Shape::Circle ? 1.f : 2.f);
  // The radius is in units of the sprite's width, where the outer edge lies at 0.5; doubling gives
  // the hole's share of it, so 0.4 becomes 0.8.
  inst.params = {0.f, shape, std::clamp(s->ringInnerRadius, 0.f, 0.5f) * 2.f, 0.f};
  // Sprites are drawn without culling, so they show from both sides.
  addInstance(inst, &Meshes::quad(), true, false);
}

void DrawCollector::emitLine(const LineRenderer& line, const CameraPass& pass, const Camera& cam) {
  const auto& pts = line.positions();
  const size_t n = pts.size();
  const glm::vec3 forward = axes_[2];
  const glm::vec3 right = axes_[0];
  const float half = line.width * 0.5f;
  const auto first = static_cast<uint32_t>(lineVertices_.size());
  for (size_t i = 0; i < n; ++i) {
    // Inner points take their direction from both neighbours, which smooths the bend; the end
    // points use the one neighbour they have.
    const glm::vec3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < n ? i + 1 : i];
    glm::vec3 along = next - prev;
    // Orthographic view rays are parallel, so one direction serves every point; in perspective it
    // differs from point to point.
    const glm::vec3 toEye = cam.orthographic ? -forward : pass.eye - pts[i];
    glm::vec3 side = glm::cross(along, toEye);
    const float len = glm::length(side);
    // Seen end on (or with all points in one place) the strip turns to the camera's right.
    side = len > 1e-12f ? side / len : right;
    const float v = static_cast<float>(i) / static_cast<float>(n - 1);
    // Each point yields a vertex on either side, half a width away, in the alternating order a
    // triangle strip needs: 3 points make 6 vertices, with v at 0, 0.5 and 1.
    lineVertices_.push_back({pts[i] - side * half, -forward, {v, 0.f}});
    lineVertices_.push_back({pts[i] + side * half, -forward, {v, 1.f}});
  }
  DrawRun run;
  run.mesh = nullptr;
  run.firstInstance = static_cast<uint32_t>(instances_.size());
  run.instanceCount = 1;
  run.firstLineVertex = first;
  run.lineVertexCount = static_cast<uint32_t>(lineVertices_.size()) - first;
  run.translucent = true;
  run.cullBackFaces = false;
  runs_.push_back(run);
  DrawInstance inst;
  // The vertices are already in world space, so the line's single instance has an identity model
  // and serves to carry the colour.
  inst.model = glm::mat4(1.f);
  inst.normal0 = {1, 0, 0};
  inst.normal1 = {0, 1, 0};
  inst.normal2 = {0, 0, 1};
  inst.color = line.color;
  inst.params = {0.f, 0.f, 0.f, 0.f};
  instances_.push_back(inst);
}

}  // namespace nock
