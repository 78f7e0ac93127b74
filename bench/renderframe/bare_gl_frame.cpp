/*
 * Replays one captured frame with plain OpenGL calls in a window and context of its own. Opening
 * does the lasting work once: programs, static mesh buffers, textures, and a vertex array for each
 * run. Each frame then streams the instances, lines and interface vertices again, draws the passes
 * in order with the interface on top, and counts the draws. The captured frame is held by pointer,
 * so it must outlive this object and keep its contents. Frames may be drawn only after opening has
 * succeeded and while this context is current.
 */
#include "bare_gl_frame.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_context.h"
#include "platform/render/gl_shaders.h"

namespace nock::bench {

namespace {

// The mesh attributes take locations 0 to 2, so the nine instance attributes fill 3 to 11.
constexpr GLuint kInstanceBase = 3;

// Records into the bound vertex array and reads from the bound GL_ARRAY_BUFFER, so the caller
// binds both first.
void meshAttributes() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

// OpenGL 3.3 has no base instance in its draw calls, so the first instance goes into the attribute
// offsets: a run with first = 10 starts 10 * sizeof(DrawInstance) bytes into the buffer. That is
// why runs sharing a mesh still need separate vertex arrays.
void instanceAttributes(GLuint buffer, uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const size_t base = static_cast<size_t>(first) * sizeof(DrawInstance);
  const auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  constexpr GLsizei stride = sizeof(DrawInstance);
  // An attribute holds at most four floats, so the model matrix is passed as four columns, 16
  // bytes apart, in locations 3 to 6.
  const size_t offsets[9] = {offsetof(DrawInstance, model),       offsetof(DrawInstance, model) + 16,
                             offsetof(DrawInstance, model) + 32,  offsetof(DrawInstance, model) + 48,
                             offsetof(DrawInstance, normal0),     offsetof(DrawInstance, normal1),
                             offsetof(DrawInstance, normal2),     offsetof(DrawInstance, color),
                             offsetof(DrawInstance, params)};
  const GLint sizes[9] = {4, 4, 4, 4, 3, 3, 3, 4, 4};
  for (GLuint i = 0; i < 9; ++i) {
    glEnableVertexAttribArray(kInstanceBase + i);
    glVertexAttribPointer(kInstanceBase + i, sizes[i], GL_FLOAT, GL_FALSE, stride, at(offsets[i]));
    // Advances once per instance; with the default of 0 it would advance with each vertex.
    glVertexAttribDivisor(kInstanceBase + i, 1);
  }
}

// Makes a one-channel texture and leaves it bound. The minifying filter must be one without
// mipmaps: only level 0 is uploaded, and the default filter would leave the texture incomplete.
GLuint texture(int w, int h, const uint8_t* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  return t;
}

}  // namespace

// On failure returns false and leaves what was already made to the destructor. On success the new
// context stays current.
bool BareGlFrame::open(const CapturedFrame& frame, int width, int height, int samples, std::string& error) {
  frame_ = &frame;
  width_ = width;
  height_ = height;
  // SDL's GL attributes are global and may still hold another window's settings. They are read
  // when the window and context are created, so they must be set before both.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  window_ = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  // One test covers both failures, as no context is created without a window.
  if (!context_) {
    error = SDL_GetError();
    return false;
  }
  // Applies to the current context, which SDL_GL_CreateContext has just made this one. The swap
  // then does not wait for the display.
  SDL_GL_SetSwapInterval(0);

  world_ = program(shaders::kWorldVertex, shaders::kWorldFragment, error);
  sky_ = program(shaders::kSkyVertex, shaders::kSkyFragment, error);
  ui_ = program(shaders::kUiVertex, shaders::kUiFragment, error);
  if (!world_ || !sky_ || !ui_) return false;
  uViewProjection_ = glGetUniformLocation(world_, "uViewProjection");
  uEye_ = glGetUniformLocation(world_, "uEye");
  uSunDirection_ = glGetUniformLocation(world_, "uSunDirection");
  uSunColor_ = glGetUniformLocation(world_, "uSunColor");
  uAmbient_ = glGetUniformLocation(world_, "uAmbient");
  uFogMode_ = glGetUniformLocation(world_, "uFogMode");
  uFogColor_ = glGetUniformLocation(world_, "uFogColor");
  uFog_ = glGetUniformLocation(world_, "uFog");
  uSkyInverse_ = glGetUniformLocation(sky_, "uSkyInverse");
  uTop_ = glGetUniformLocation(sky_, "uTop");
  uHorizon_ = glGetUniformLocation(sky_, "uHorizon");
  uGround_ = glGetUniformLocation(sky_, "uGround");
  uScreen_ = glGetUniformLocation(ui_, "uScreen");
  uTexture_ = glGetUniformLocation(ui_, "uTexture");

  for (GLuint* b : {&instances_, &lines_, &uiVertices_, &uiIndices_}) glGenBuffers(1, b);
  // The core profile needs a vertex array bound for any draw. This one has no attributes, since
  // the sky's three vertices take no buffer data.
  glGenVertexArrays(1, &skyVao_);
  // Static meshes, each with its vertex and index buffer.
  meshBuffers_.resize(frame.meshes.size() * 2);
  // Buffers go in pairs: mesh m has its vertices at 2m and its indices at 2m + 1, so mesh 2 uses
  // entries 4 and 5.
  glGenBuffers(static_cast<GLsizei>(meshBuffers_.size()), meshBuffers_.data());
  for (size_t m = 0; m < frame.meshes.size(); ++m) {
    glBindBuffer(GL_ARRAY_BUFFER, meshBuffers_[2 * m]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.meshes[m].vertices.size() * sizeof(MeshVertex)),
                 frame.meshes[m].vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshBuffers_[2 * m + 1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.meshes[m].indices.size() * sizeof(uint32_t)),
                 frame.meshes[m].indices.data(), GL_STATIC_DRAW);
  }
  // A vertex array per run, pointing at its mesh and its first instance: no state is rebuilt per frame.
  for (const CapturedPass& p : frame.passes) {
    // Entries match the passes and runs by index, and the drawing loop relies on it, so a pass
    // without runs gets an empty list too.
    std::vector<Vao>& vaos = runVaos_.emplace_back();
    for (const CapturedRun& r : p.runs) {
      Vao v;
      glGenVertexArrays(1, &v.vao);
      glBindVertexArray(v.vao);
      if (r.mesh >= 0) {
        glBindBuffer(GL_ARRAY_BUFFER, meshBuffers_[2 * static_cast<size_t>(r.mesh)]);
        meshAttributes();
        // The vertex array remembers the index buffer binding, so drawing needs to bind only the
        // vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshBuffers_[2 * static_cast<size_t>(r.mesh) + 1]);
        v.count = static_cast<GLsizei>(frame.meshes[static_cast<size_t>(r.mesh)].indices.size());
      } else {
        // A negative mesh marks a line run: its vertices come from the buffer all lines share,
        // without indices.
        glBindBuffer(GL_ARRAY_BUFFER, lines_);
        meshAttributes();
        v.count = static_cast<GLsizei>(r.lineVertexCount);
      }
      // Comes after the mesh attributes because it binds another GL_ARRAY_BUFFER. The instance
      // buffer has no storage yet; the attributes keep its name and offsets, and each frame fills
      // it.
      instanceAttributes(instances_, r.firstInstance);
      vaos.push_back(v);
    }
  }
  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  // Texture rows are packed one byte per pixel. With the default alignment of 4, a row 5 pixels
  // wide would be read as 8 bytes and the image would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const uint8_t white = 255;
  white_ = texture(1, 1, &white);
  // Without an atlas a white pixel stands in, so batches that ask for it still have a texture to
  // sample.
  atlas_ = frame.atlasWidth > 0 ? texture(frame.atlasWidth, frame.atlasHeight, frame.atlasPixels.data()) : texture(1, 1, &white);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // The depth is cleared to 1, and the sky lies at that same depth: GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_MULTISAMPLE);
  return true;
}

// The buffers, programs and textures go with the context, which is deleted before its window.
BareGlFrame::~BareGlFrame() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

void BareGlFrame::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

// Returns 0 on failure. Compile errors are reported through the error string, so it must be empty
// on entry: text left by an earlier program makes this one fail as well.
GLuint BareGlFrame::program(const char* vs, const char* fs, std::string& error) {
  const auto stage = [&](GLenum kind, const char* src) {
    const GLuint s = glCreateShader(kind);
    // After the same preamble as the game's, which names the language.
    const char* parts[] = {glcontext::shaderPreamble(), src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) error = "a shader does not compile";
    return s;
  };
  const GLuint p = glCreateProgram();
  glAttachShader(p, stage(GL_VERTEX_SHADER, vs));
  glAttachShader(p, stage(GL_FRAGMENT_SHADER, fs));
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  return ok && error.empty() ? p : 0;
}

// Respecifies the whole store, which lets the driver hand out new memory while the GPU still reads
// the old. The buffer's name stays the same, so the vertex arrays remain valid.
void BareGlFrame::stream(GLuint buffer, GLenum target, const void* data, size_t bytes) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void BareGlFrame::frame() {
  const CapturedFrame& f = *frame_;
  const Lighting& l = f.lighting;
  drawCalls_ = 0;
  // glClear obeys the scissor and the depth mask, so both are reset before the whole window is
  // cleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stream(instances_, GL_ARRAY_BUFFER, f.instances.data(), f.instances.size() * sizeof(DrawInstance));
  if (!f.lineVertices.empty()) stream(lines_, GL_ARRAY_BUFFER, f.lineVertices.data(), f.lineVertices.size() * sizeof(MeshVertex));

  for (size_t pi = 0; pi < f.passes.size(); ++pi) {
    const CapturedPass& p = f.passes[pi];
    if (p.pixels.z <= 0 || p.pixels.w <= 0) continue;
    glViewport(p.pixels.x, p.pixels.y, p.pixels.z, p.pixels.w);
    // The viewport does not limit glClear; the scissor keeps this pass's clears inside its
    // rectangle.
    glScissor(p.pixels.x, p.pixels.y, p.pixels.z, p.pixels.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The sky at the far plane after the opaque runs, as the game draws it.
    bool sky = p.clear == Camera::ClearFlags::Sky;
    // Draws at most once per pass, as it lowers the flag. It leaves its own program, depth writes
    // off and culling off, so a run drawn afterwards must set these again.
    const auto drawSky = [&] {
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glDisable(GL_BLEND);
      glDisable(GL_CULL_FACE);
      glUseProgram(sky_);
      glUniformMatrix4fv(uSkyInverse_, 1, GL_FALSE, glm::value_ptr(p.skyInverse));
      glUniform3fv(uTop_, 1, glm::value_ptr(l.skyTopColor));
      glUniform3fv(uHorizon_, 1, glm::value_ptr(l.skyHorizonColor));
      glUniform3fv(uGround_, 1, glm::value_ptr(l.skyGroundColor));
      glBindVertexArray(skyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++drawCalls_;
      sky = false;
    };
    if (sky) {
      // Colour needs no clear here: the sky later fills what the opaque runs leave open.
      glClear(GL_DEPTH_BUFFER_BIT);
    } else if (p.clear == Camera::ClearFlags::SolidColor) {
      glClearColor(p.background.r, p.background.g, p.background.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (p.clear == Camera::ClearFlags::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (!p.runs.empty()) {
      glUseProgram(world_);
      glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(p.viewProjection));
      glUniform3fv(uEye_, 1, glm::value_ptr(p.eye));
      glUniform3fv(uSunDirection_, 1, glm::value_ptr(l.sunDirection));
      const glm::vec3 sun = l.sunColor * l.sunIntensity;
      glUniform3fv(uSunColor_, 1, glm::value_ptr(sun));
      glUniform3fv(uAmbient_, 1, glm::value_ptr(l.ambientColor));
      glUniform1i(uFogMode_, static_cast<int>(l.fog));
      glUniform3fv(uFogColor_, 1, glm::value_ptr(l.fogColor));
      glUniform3f(uFog_, l.fogStart, l.fogEnd, l.fogDensity);
      glEnable(GL_DEPTH_TEST);
    }
    for (size_t ri = 0; ri < p.runs.size(); ++ri) {
      const CapturedRun& r = p.runs[ri];
      // The sky must be there before the first translucent run blends over it. With two opaque and
      // two translucent runs it is drawn before the third, and the lowered flag skips it at the
      // fourth.
      if (sky && r.translucent) {
        drawSky();
        // Uniforms belong to the program, so the values set above still hold.
        glUseProgram(world_);
      }
      if (r.translucent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent runs are still tested against depth but do not write it, so they cannot hide
        // one another.
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      if (r.cullBackFaces) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
      const Vao& v = runVaos_[pi][ri];
      glBindVertexArray(v.vao);
      if (r.mesh >= 0) {
        glDrawElementsInstanced(GL_TRIANGLES, v.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(r.instanceCount));
      } else {
        // The first vertex picks this strip out of the shared buffer. It does not shift the
        // instance attributes, whose offset is already in the vertex array.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, static_cast<GLint>(r.firstLineVertex), v.count, 1);
      }
      ++drawCalls_;
    }
    // Reached with the flag still up when the pass has no translucent run, or no runs at all.
    if (sky) drawSky();
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
  }

  glViewport(0, 0, width_, height_);
  if (!f.uiIndices.empty()) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_);
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    // The interface's vertex array must already be bound: binding the index buffer changes
    // whichever array is current, and would otherwise alter the last run's.
    stream(uiVertices_, GL_ARRAY_BUFFER, f.uiVertices.data(), f.uiVertices.size() * sizeof(UiVertex));
    stream(uiIndices_, GL_ELEMENT_ARRAY_BUFFER, f.uiIndices.data(), f.uiIndices.size() * sizeof(uint32_t));
    // Starts at -1 so that the first batch binds its texture; after that only a change does.
    // Textures 1, 1, 0 take two binds.
    int bound = -1;
    for (const UiBatch& b : f.uiBatches) {
      if (b.indexCount == 0) continue;
      if (b.texture != bound) {
        glBindTexture(GL_TEXTURE_2D, b.texture == 1 ? atlas_ : white_);
        bound = b.texture;
      }
      // With an index buffer bound the pointer is a byte offset: first index 6 becomes 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
      ++drawCalls_;
    }
  }
  glBindVertexArray(0);
  SDL_GL_SwapWindow(window_);
  glFinish();
}

}  // namespace nock::bench
