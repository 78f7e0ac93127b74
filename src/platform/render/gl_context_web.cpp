/*
 * Gives the renderer an OpenGL ES 3.0 context through SDL, with a present that waits for the
 * browser instead of swapping.
 */
#include "platform/render/gl_context.h"

#include <SDL.h>

extern "C" {
// nock_web.js: suspends the program until the browser's next animation frame.
void nock_wait_animation_frame();
}

namespace nock::glcontext {

void requestAttributes(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

const char* name() { return "WebGL 2"; }

// GLSL ES has no default float precision in fragment shaders, so without these lines they would
// not compile. The version has to be the very first line.
const char* shaderPreamble() { return "#version 300 es\nprecision highp float;\nprecision highp int;\n"; }

void enableMultisample() {}

void present(SDL_Window*) { nock_wait_animation_frame(); }

}  // namespace nock::glcontext
