/*
 * Turns a collected frame into OpenGL calls. The frame's instances and line vertices are uploaded
 * once, then the camera passes index into them by run, and the interface goes on top with its own
 * buffers. Meshes are copied to the GPU the first time a run draws them and found again by id.
 * OpenGL's state is global and outlives each method, so the methods depend on what was bound or
 * masked before them: init has to succeed before draw, and a read back belongs between draw and
 * present.
 */
#include "platform/render/gl_renderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/clip_space.h"
#include "platform/render/draw_collector.h"
#include "platform/render/gl_context.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/mesh.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

namespace nock {

namespace {

constexpr GLuint kInstanceBase = 3;  // attribute locations 3..11 carry the instance

// Records the mesh vertex layout in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER at the time of the call, so both must be bound first. The instance attributes
// are only enabled here and step once per instance; pointInstances gives them their addresses
// before a draw.
void vertexAttributes() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  for (GLuint i = kInstanceBase; i < kInstanceBase + 9; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
}

// Leaves the new texture bound, so the caller can fill it at once. The filter must be set:
// OpenGL's default one expects mipmaps, and without them the texture would be incomplete.
GLuint makeTexture() {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

// Needs the context still current. Entries for mesh ids that were never drawn hold 0, which
// OpenGL's delete calls ignore. The programs free themselves as members.
GlRenderer::~GlRenderer() {
  for (GpuMesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (Stream* s : {&instances_, &lineVertices_, &uiVertices_, &uiIndices_}) glDeleteBuffers(1, &s->buffer);
  for (GLuint* vao : {&lineVao_, &skyVao_, &uiVao_}) glDeleteVertexArrays(1, vao);
  for (GLuint* tex : {&whiteTexture_, &atlasTexture_}) glDeleteTextures(1, tex);
}

bool GlRenderer::init(std::string& error) {
  if (!world_.build("world", shaders::kWorldVertex, shaders::kWorldFragment) ||
      !sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
      !ui_.build("interface", shaders::kUiVertex, shaders::kUiFragment)) {
    error = "the renderer's shaders do not build (see the log)";
    return false;
  }
  // A name the linked program does not use gives -1, and setting a uniform at -1 does nothing.
  uViewProjection_ = world_.uniform("uViewProjection");
  uEye_ = world_.uniform("uEye");
  uSunDirection_ = world_.uniform("uSunDirection");
  uSunColor_ = world_.uniform("uSunColor");
  uAmbient_ = world_.uniform("uAmbient");
  uFogMode_ = world_.uniform("uFogMode");
  uFogColor_ = world_.uniform("uFogColor");
  uFog_ = world_.uniform("uFog");
  uSkyInverse_ = sky_.uniform("uSkyInverse");
  uTop_ = sky_.uniform("uTop");
  uHorizon_ = sky_.uniform("uHorizon");
  uGround_ = sky_.uniform("uGround");
  uScreen_ = ui_.uniform("uScreen");
  uTexture_ = ui_.uniform("uTexture");

  // The buffers come before the vertex arrays, which record their names. The names stay the same
  // when upload replaces the storage, so the arrays need no second setup.
  for (Stream* s : {&instances_, &lineVertices_, &uiVertices_, &uiIndices_}) glGenBuffers(1, &s->buffer);
  // The sky has no vertex data, but a core context draws nothing without a vertex array bound.
  glGenVertexArrays(1, &skyVao_);

  glGenVertexArrays(1, &lineVao_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertices_.buffer);
  vertexAttributes();

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_.buffer);
  // The index buffer's binding is part of the vertex array, unlike GL_ARRAY_BUFFER's, so it is
  // made while uiVao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_.buffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  // Unbound so that a later index buffer binding cannot change the interface's array.
  glBindVertexArray(0);

  // Texels are one byte and rows are packed. With the default alignment of 4, a row 5 wide would
  // be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  whiteTexture_ = makeTexture();
  // Sampled as 1.0, this leaves the vertex alpha as it is, so untextured shapes can use the same
  // shader as the atlas.
  const uint8_t white = 255;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
  // Also one white texel until drawUi loads an atlas, so a batch that asks for it earlier still
  // samples a complete texture.
  atlasTexture_ = makeTexture();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);

  glFrontFace(clip::kFrontFacesClockwise ? GL_CW : GL_CCW);
  glCullFace(GL_BACK);
  // The sky lies at depth 1, the value the depth buffer is cleared to; a strict GL_LESS would
  // reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glcontext::enableMultisample();
  return true;
}

// Uploads the mesh on its first use, so a later change to its vertices under the same id is not
// seen. With 3 entries, id 5 grows the table to 6 and leaves the ids between with no vertex array
// until they are drawn. The reference lasts only until a call that grows the table.
const GlRenderer::GpuMesh& GlRenderer::gpuMesh(const Mesh& mesh) {
  if (mesh.id >= meshes_.size()) meshes_.resize(mesh.id + 1);
  GpuMesh& g = meshes_[mesh.id];
  if (g.vao) return g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  vertexAttributes();
  // Keeps later buffer bindings out of this mesh's array.
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  return g;
}

// Half as much again is reserved on growth, so a slowly growing frame does not change the size
// each time: 1000 bytes into an empty stream reserve 1500, and 1200 bytes next frame fit. The
// capacity never shrinks. For an index buffer the right vertex array must be bound first, since
// the binding goes into it.
void GlRenderer::upload(Stream& s, GLenum target, const void* data, size_t bytes) {
  glBindBuffer(target, s.buffer);
  if (bytes > s.capacity) s.capacity = bytes + bytes / 2;
  // Fresh storage every frame: the driver may still be reading last frame's contents.
  glBufferData(target, static_cast<GLsizeiptr>(s.capacity), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Writes into the bound vertex array, so it is called after binding and again for each run, even
// when two runs share a mesh. For first instance 10, each attribute starts 10 strides in, plus its
// field's offset.
void GlRenderer::pointInstances(uint32_t firstInstance) {
  // OpenGL 3.3 has no base instance: the instance attributes are pointed at the run's first instance.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.buffer);
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(DrawInstance);
  const auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  constexpr GLsizei stride = sizeof(DrawInstance);
  // A matrix attribute takes one location per column; a column is 4 floats, hence the 16 bytes.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceBase + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, model) + c * 16));
  glVertexAttribPointer(kInstanceBase + 4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, normal0)));
  glVertexAttribPointer(kInstanceBase + 5, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, normal1)));
  glVertexAttribPointer(kInstanceBase + 6, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, normal2)));
  glVertexAttribPointer(kInstanceBase + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, color)));
  glVertexAttribPointer(kInstanceBase + 8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, params)));
}

void GlRenderer::draw(const DrawCollector& frame, const UiDrawList* ui, glm::ivec2 drawable) {
  drawCalls_ = 0;
  // A clear obeys the scissor box and the write masks, so whatever earlier drawing left is undone
  // first.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable.x, drawable.y);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // Whatever no camera covers is black.
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Uploaded whole, once, because the runs of all passes count from the start of these shared
  // arrays.
  if (!frame.instances().empty()) {
    upload(instances_, GL_ARRAY_BUFFER, frame.instances().data(), frame.instances().size() * sizeof(DrawInstance));
  }
  if (!frame.lineVertices().empty()) {
    upload(lineVertices_, GL_ARRAY_BUFFER, frame.lineVertices().data(), frame.lineVertices().size() * sizeof(MeshVertex));
  }

  for (const CameraPass& pass : frame.passes()) {
    // A camera with no area has nothing to show.
    if (pass.pixels.z <= 0 || pass.pixels.w <= 0) continue;
    glViewport(pass.pixels.x, pass.pixels.y, pass.pixels.z, pass.pixels.w);
    // The viewport does not limit a clear; the scissor box does, and it keeps this camera from
    // wiping the others' parts of the window.
    glScissor(pass.pixels.x, pass.pixels.y, pass.pixels.z, pass.pixels.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (pass.clear) {
      case Camera::ClearFlags::Sky:
        // Colour stays uncleared: drawSky covers the pixels that the opaque world leaves.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case Camera::ClearFlags::SolidColor:
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case Camera::ClearFlags::DepthOnly:
        // Keeps the colours of earlier cameras but not their depth, so this camera's world lands
        // in front of them.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case Camera::ClearFlags::Nothing:
        // Earlier depth stays too, so what earlier cameras drew can still hide this one's world.
        break;
    }
    drawWorld(pass, frame, pass.clear == Camera::ClearFlags::Sky);
    glDisable(GL_SCISSOR_TEST);
  }

  // The interface is laid out over the whole drawable, not the last camera's part.
  glViewport(0, 0, drawable.x, drawable.y);
  if (ui && !ui->indices.empty()) drawUi(*ui, drawable);
  glBindVertexArray(0);
}

// Changes the program, the vertex array, blending, culling and the depth mask and restores none of
// them; drawWorld sets its own state again afterwards.
void GlRenderer::drawSky(const CameraPass& pass, const DrawCollector& frame) {
  const Lighting& l = frame.lighting();
  // At the far plane, behind everything: it fills only the samples that the opaque world left empty, so the
  // sky's shading is not spent where the ground and the scenery cover it. It writes no depth.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_.id());
  glUniformMatrix4fv(uSkyInverse_, 1, GL_FALSE, glm::value_ptr(pass.skyInverse));
  glUniform3fv(uTop_, 1, glm::value_ptr(l.skyTopColor));
  glUniform3fv(uHorizon_, 1, glm::value_ptr(l.skyHorizonColor));
  glUniform3fv(uGround_, 1, glm::value_ptr(l.skyGroundColor));
  glBindVertexArray(skyVao_);
  // The three vertices are made in the shader from gl_VertexID.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

// Draws the pass's runs in their given order, changing blend and cull state only where a run
// differs from the one before. The sky is drawn exactly once when asked for: before the first
// translucent run, after the last run if none is translucent, or alone if the pass is empty.
void GlRenderer::drawWorld(const CameraPass& pass, const DrawCollector& frame, bool sky) {
  if (pass.runCount == 0) {
    if (sky) drawSky(pass, frame);
    return;
  }
  const Lighting& l = frame.lighting();
  glUseProgram(world_.id());
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(uEye_, 1, glm::value_ptr(pass.eye));
  glUniform3fv(uSunDirection_, 1, glm::value_ptr(l.sunDirection));
  // Intensity is folded into the colour, so the shader needs one uniform: a red of 0.5 at
  // intensity 2 becomes 1.
  const glm::vec3 sun = l.sunColor * l.sunIntensity;
  glUniform3fv(uSunColor_, 1, glm::value_ptr(sun));
  glUniform3fv(uAmbient_, 1, glm::value_ptr(l.ambientColor));
  // The enum's number reaches the shader as it is, where 1 is linear fog, 2 exponential and others
  // none; the two must agree.
  glUniform1i(uFogMode_, static_cast<int>(l.fog));
  glUniform3fv(uFogColor_, 1, glm::value_ptr(l.fogColor));
  glUniform3f(uFog_, l.fogStart, l.fogEnd, l.fogDensity);
  glEnable(GL_DEPTH_TEST);

  bool translucent = true, cull = false;  // forces the first run to set both
  bool first = true;
  for (uint32_t i = pass.firstRun; i < pass.firstRun + pass.runCount; ++i) {
    const DrawRun& run = frame.runs()[i];
    // The opaque runs come first: the sky goes between them and the translucent ones.
    if (sky && run.translucent) {
      drawSky(pass, frame);
      sky = false;
      glUseProgram(world_.id());
      // drawSky changed blending, culling and the depth mask, so this run sets them all again.
      first = true;
    }
    if (first || run.translucent != translucent) {
      translucent = run.translucent;
      if (translucent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so the target stays opaque: source alpha 0.5 over 1 gives 0.5
        // + 1 * 0.5 = 1, where the colour's factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent surfaces are still hidden by opaque ones but do not hide each other.
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    if (first || run.cullBackFaces != cull) {
      cull = run.cullBackFaces;
      if (cull) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
    }
    first = false;
    // A run without a mesh is a line: a strip out of the shared line vertices, drawn as one
    // instance that carries its matrix and colour.
    if (run.mesh) {
      const GpuMesh& g = gpuMesh(*run.mesh);
      glBindVertexArray(g.vao);
      pointInstances(run.firstInstance);
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.instanceCount));
    } else {
      glBindVertexArray(lineVao_);
      pointInstances(run.firstInstance);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, static_cast<GLint>(run.firstLineVertex),
                            static_cast<GLsizei>(run.lineVertexCount), 1);
    }
    ++drawCalls_;
  }
  if (sky) drawSky(pass, frame);
  // Translucent runs and the sky leave depth writes off, which would also block a depth clear.
  glDepthMask(GL_TRUE);
}

// Batches are painted in list order with no depth test, so later ones cover earlier ones.
void GlRenderer::drawUi(const UiDrawList& ui, glm::ivec2 drawable) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui_.id());
  glUniform2f(uScreen_, static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // The atlas is uploaded again only when its version changes. atlasLoaded_ covers the first one,
  // whose version may equal the starting 0. An atlas with fewer pixels than its size claims is not
  // read, and the texture keeps what it had.
  if (ui.atlas && ui.atlas->width > 0 && ui.atlas->height > 0 &&
      ui.atlas->pixels.size() >= static_cast<size_t>(ui.atlas->width) * static_cast<size_t>(ui.atlas->height) &&
      (!atlasLoaded_ || ui.atlas->version != atlasVersion_)) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up from the top as they are stored, so v = 0 is the atlas's top row, as the widgets count it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ui.atlas->width, ui.atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 ui.atlas->pixels.data());
    atlasVersion_ = ui.atlas->version;
    atlasLoaded_ = true;
  }
  // Bound before the uploads, because the index upload binds its buffer into the current vertex
  // array.
  glBindVertexArray(uiVao_);
  upload(uiVertices_, GL_ARRAY_BUFFER, ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
  upload(uiIndices_, GL_ELEMENT_ARRAY_BUFFER, ui.indices.data(), ui.indices.size() * sizeof(uint32_t));
  // Matches neither texture, so the first batch drawn binds its own.
  int bound = -1;
  for (const UiBatch& b : ui.batches) {
    // A batch that runs past the indices is skipped whole: first index 90 with 12 more ends at
    // 102, too far for a list of 100.
    if (b.indexCount == 0 || static_cast<size_t>(b.firstIndex) + b.indexCount > ui.indices.size()) continue;
    // Any number other than 1 means the white texture.
    const int tex = b.texture == 1 ? 1 : 0;
    if (tex != bound) {
      glBindTexture(GL_TEXTURE_2D, tex == 1 ? atlasTexture_ : whiteTexture_);
      bound = tex;
    }
    // With an index buffer bound, the last argument is an offset in bytes: first index 6 is byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
}

void GlRenderer::present() { window_.swapBuffers(); }

// To be called before present, since a swap leaves the back buffer's contents undefined. Rows
// arrive from the bottom up, three bytes a pixel.
bool GlRenderer::readBack(glm::ivec2 size, std::vector<uint8_t>& rgb) {
  rgb.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3);
  glFinish();
  glReadBuffer(GL_BACK);
  // Rows are packed as rgb was sized: a row 5 wide takes 15 bytes, where the default alignment of
  // 4 would use 16 and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return true;
}

}  // namespace nock
