#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (through libepoxy), vsync, multisampling when the
// driver offers it, and a drawable size in real pixels on high-density screens. Screen::size() follows the
// drawable size.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/screen.h"
#include "platform/render/window_placement.h"

struct SDL_Window;
struct _SDL_GameController;

namespace nock {

class Input;

struct WindowOptions {
  std::string title = "Nock";
  int width = Screen::kDefaultWidth;  // in the desktop's units; a high-density screen has more pixels
  int height = Screen::kDefaultHeight;
  bool fullscreen = false;  // the desktop's own resolution
  // Where the window stood last time; fitted to today's displays. Without it the window is centred.
  std::optional<glm::ivec2> position;
  bool vsync = true;
  int msaaSamples = 4;      // 0: none; falls back to none when the driver refuses
  bool resizable = true;
};

class Window {
 public:
  // Null, with the reason in `error`, when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 drawableSize() const;
  int msaaSamples() const { return samples_; }

  // Hands the window system's events to the input (pointer, keys, text) and follows resizes; closing the
  // window asks the engine to quit.
  void pollEvents(Input& input);
  void swapBuffers();
  // Shows a frame of one colour at once: the start-up screen, before anything is loaded.
  void presentPlain(glm::vec3 colour);
  // On phones this raises the on-screen keyboard.
  void setTextInput(bool on);

  void setFullscreen(bool on);
  bool fullscreen() const;
  // The windowed placement (kept while the window fills the screen) and whether it fills the screen now.
  WindowPlacement placement() const;

 private:
  Window(SDL_Window* window, void* context, int samples);
  glm::vec2 toPixels(float x, float y) const;  // window units from the top-left to pixels from the bottom-left
  void updateScreenSize();
  void rememberWindowedPlacement();
  void openPad(int deviceIndex);
  void closePad(int instanceId);

  SDL_Window* window_;
  void* context_;
  int samples_;
  long long fingerId_ = -1;  // the touch that drives the pointer; -1 while no finger is down
  bool fingerDown_ = false;
  WindowPlacement windowed_;
  std::vector<_SDL_GameController*> pads_;  // the attached gamepads, opened as they arrive
};

}  // namespace nock
