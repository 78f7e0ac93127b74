#include "platform/render/window.h"

#include <algorithm>
#include <string_view>

#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/render/gl_context.h"
#include "platform/render/input.h"

namespace nock {

namespace {

// SDL's game controller buttons under the names the game's input knows them by.
const char* padButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "south";
    case SDL_CONTROLLER_BUTTON_B: return "east";
    case SDL_CONTROLLER_BUTTON_X: return "west";
    case SDL_CONTROLLER_BUTTON_Y: return "north";
    case SDL_CONTROLLER_BUTTON_BACK: return "back";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "left shoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "right shoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "left stick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "right stick";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad right";
    default: return nullptr;
  }
}

// SDL's axes are -32768..32767 with +y down; the game's sticks are -1..1 with +y up, its triggers 0..1.
bool padAxisOf(Uint8 axis, Sint16 raw, PadAxis& out, float& value) {
  const float v = std::max(-1.f, static_cast<float>(raw) / 32767.f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; value = v; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; value = -v; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; value = v; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; value = -v; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::LeftTrigger; value = std::max(v, 0.f); return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::RightTrigger; value = std::max(v, 0.f); return true;
    default: return false;
  }
}

// SDL's key names ("Escape", "Left Shift", "R") in the game's lower-case form, without allocating.
std::string_view keyName(SDL_Keycode code, char (&buf)[32]) {
  if (code == SDLK_AC_BACK) return "escape";
  const char* name = SDL_GetKeyName(code);
  size_t n = 0;
  for (; name[n] && n < sizeof(buf); ++n) {
    const char c = name[n];
    buf[n] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {buf, n};
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  // The mouse and the first finger each drive the pointer once: no touches made up from the mouse, and
  // pollEvents skips the mouse events made up from touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Without a display SDL falls back to drivers that show nothing; a player would get an invisible game.
  // They are only taken when asked for by name. A display that is named but busy (an X server refusing a
  // connection for a moment) gets a few more tries before the game gives up on it.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool displayNamed = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display: ") + SDL_GetError();
      return nullptr;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!(driver == "offscreen" || driver == "dummy") || (asked && driver == asked)) break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!displayNamed || attempt == 2) {
      error = "no display (only SDL's " + std::string(driver) + " video driver is available)";
      return nullptr;
    }
    SDL_Delay(200);
  }
  // A remembered placement comes back on whichever display is there today.
  WindowOptions placed = options;
  if (options.position) {
    std::vector<DisplayArea> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({{r.x, r.y}, {r.w, r.h}});
    }
    const WindowPlacement fitted = fitToDisplays({*options.position, {options.width, options.height}, false}, displays);
    placed.position = fitted.position;
    placed.width = fitted.size.x;
    placed.height = fitted.size.y;
  }
  const int x = placed.position ? placed.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = placed.position ? placed.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int samples = options.msaaSamples;
  // Multisampling is a nicety: a driver without it still gets a window.
  for (;;) {
    glcontext::requestAttributes(samples);
    window = SDL_CreateWindow(options.title.c_str(), x, y, placed.width, placed.height, flags);
    if (window) context = SDL_GL_CreateContext(window);
    if (context || samples == 0) break;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    samples = 0;
  }
  if (!context) {
    error = std::string("cannot create an ") + glcontext::name() + " context: " + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (samples > 0) {
    int got = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
    samples = got;
  }
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  std::unique_ptr<Window> w(new Window(window, context, samples));
  w->updateScreenSize();
  w->windowed_.size = {placed.width, placed.height};
  if (!options.fullscreen) w->rememberWindowedPlacement();
  return w;
}

Window::Window(SDL_Window* window, void* context, int samples)
    : window_(window), context_(context), samples_(samples) {
  SDL_StopTextInput();  // SDL starts with text input on; only a focused text field wants it
  // Gamepads: the ones attached now arrive as "added" events on the first poll. A machine without any, or
  // without the controller subsystem, plays with the keyboard and the mouse.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    logLine(std::string("Gamepads are not available: ") + SDL_GetError());
}

void Window::openPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    logLine(std::string("A gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) return;  // already open (SDL counts opens)
  pads_.push_back(pad);
  const char* name = SDL_GameControllerName(pad);
  logLine(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void Window::closePad(int instanceId) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    SDL_Joystick* joy = SDL_GameControllerGetJoystick(*it);
    if (joy && SDL_JoystickInstanceID(joy) == instanceId) {
      const char* name = SDL_GameControllerName(*it);
      logLine(std::string("Gamepad disconnected: ") + (name ? name : "unnamed"));
      SDL_GameControllerClose(*it);
      pads_.erase(it);
      return;
    }
  }
}

Window::~Window() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

void Window::updateScreenSize() {
  const glm::ivec2 s = drawableSize();
  Screen::setSize(s.x, s.y);
}

glm::vec2 Window::toPixels(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::vec2 d(drawableSize());
  const glm::vec2 scale = d / glm::vec2(std::max(ww, 1), std::max(wh, 1));
  // The centre of the pixel under the pointer, counted from the bottom-left corner.
  return {(x + 0.5f) * scale.x, d.y - (y + 0.5f) * scale.y};
}

void Window::pollEvents(Input& input) {
  SDL_Event e;
  char buf[32];
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (Engine* engine = Engine::currentOrNull()) engine->requestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
          rememberWindowedPlacement();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.injectPointerDown(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.injectPointerUp(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.injectPointerMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touch 0: the first finger down drives the pointer until it lifts; other fingers are ignored.
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
          fingerDown_ = true;
          fingerId_ = static_cast<long long>(e.tfinger.fingerId);
        } else if (!fingerDown_ || static_cast<long long>(e.tfinger.fingerId) != fingerId_) {
          break;
        }
        const glm::vec2 d(drawableSize());
        const glm::vec2 p(e.tfinger.x * d.x, (1.f - e.tfinger.y) * d.y);
        if (e.type == SDL_FINGERDOWN) input.injectPointerDown(p);
        else if (e.type == SDL_FINGERMOTION) input.injectPointerMove(p);
        else {
          input.injectPointerUp(p);
          fingerDown_ = false;
        }
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) input.injectKeyDown(keyName(e.key.keysym.sym, buf));
        break;
      case SDL_KEYUP:
        input.injectKeyUp(keyName(e.key.keysym.sym, buf));
        break;
      case SDL_TEXTINPUT:
        input.injectText(e.text.text);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        openPad(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        closePad(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const char* name = padButtonName(e.cbutton.button))
          input.injectPadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        PadAxis axis{};
        float value = 0;
        if (padAxisOf(e.caxis.axis, e.caxis.value, axis, value)) input.injectPadAxis(axis, value);
        break;
      }
      default:
        break;
    }
  }
}

void Window::swapBuffers() { glcontext::present(window_); }

void Window::presentPlain(glm::vec3 colour) {
  glClearColor(colour.r, colour.g, colour.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  swapBuffers();
}

void Window::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (on) rememberWindowedPlacement();
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) {
    SDL_SetWindowSize(window_, windowed_.size.x, windowed_.size.y);
    SDL_SetWindowPosition(window_, windowed_.position.x, windowed_.position.y);
  }
  updateScreenSize();
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

WindowPlacement Window::placement() const {
  WindowPlacement p = windowed_;
  p.fullscreen = fullscreen();
  return p;
}

void Window::rememberWindowedPlacement() {
  // While the window fills the screen its geometry is the display's, not the one to come back to.
  if (fullscreen()) return;
  SDL_GetWindowPosition(window_, &windowed_.position.x, &windowed_.position.y);
  SDL_GetWindowSize(window_, &windowed_.size.x, &windowed_.size.y);
}

void Window::setTextInput(bool on) {
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace nock
