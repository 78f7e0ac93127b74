#pragma once
// What differs between the desktop's OpenGL 3.3 core and the browser's WebGL 2 (OpenGL ES 3.0): the context
// asked of SDL, the first lines of every shader, multisampling and how a finished frame is shown. The build
// picks gl_context.cpp or gl_context_web.cpp.
struct SDL_Window;

namespace nock::glcontext {

// The context attributes, set before the window is made; `samples` 0 for no multisampling.
void requestAttributes(int samples);
// The kind of context, for messages ("OpenGL 3.3 core").
const char* name();
// What every shader source starts with: the language version and, where it is needed, default precision.
const char* shaderPreamble();
// Turns multisampling on where the context has a switch for it (WebGL's is always on when it has samples).
void enableMultisample();
// Shows the finished frame. In the browser a frame is shown when the page gets control back, so this hands
// control to the browser until its next animation frame.
void present(SDL_Window* window);

}  // namespace nock::glcontext
