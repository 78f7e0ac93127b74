/*
 * Gives the renderer an OpenGL 3.3 core context through SDL, whose buffer swap shows a finished
 * frame.
 */
#include "platform/render/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace nock::glcontext {

// SDL reads these when the window and context are made. The reset drops whatever an earlier
// request left. With 4 samples there is one multisample buffer of 4; 0 or less turns both off.
void requestAttributes(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

const char* name() { return "OpenGL 3.3 core"; }

const char* shaderPreamble() { return "#version 330 core\n"; }

void enableMultisample() { glEnable(GL_MULTISAMPLE); }

void present(SDL_Window* window) { SDL_GL_SwapWindow(window); }

}  // namespace nock::glcontext
