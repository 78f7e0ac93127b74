// The rendered frame of the story scene "1_Arcade" at 1280 x 720, in a window (run it under `xvfb-run -a`
// where there is no display), against a bare SDL2 + OpenGL 3.3 program that issues the same draws: the
// game's frame is captured once (its draw list and interface quads) and replayed by the bare program in a
// window of its own. Rounds of frames alternate between the two; each frame is timed to the end of the
// GPU's work (glFinish after the swap). Prints the median frame of each, and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "ads/HouseAds.h"
#include "bare_gl_frame.h"
#include "captured_frame.h"
#include "engine/engine.h"
#include "flow/GameController.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/ui_system.h"
#include "scenes/ArcadeScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

}  // namespace

int main() {
  using namespace nock;
  const int rounds = envInt("NOCK_BENCH_ROUNDS", 12), perRound = envInt("NOCK_BENCH_FRAMES", 20);

  // A fresh data folder and preferences in memory: level 1, the help panel skipped, play from the start.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nock-render-frame-bench";
  std::filesystem::remove_all(dir);
  ServiceSettings settings;
  settings.dataDir = dir;
  settings.headless = true;
  AppServices::configure(settings);
  AppServices::dataFolder().create();
  PlayerPrefs::close();
  PlayerPrefs::setInt("ArcadeSkipHelp", 1);
  PlayerPrefs::setInt("Levels", 1);

  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;  // the work, not the display's refresh
  options.resizable = false;
  std::string error;
  std::unique_ptr<Window> window = Window::open(options, error);
  if (!window) {
    std::fprintf(stderr, "no window (run under xvfb-run -a): %s\n", error.c_str());
    return 1;
  }
  SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

  std::vector<double> nockMs, bareMs;
  int nockDraws = 0, bareDraws = 0;
  size_t instances = 0;
  {
    Engine engine;
    Input input(window.get());
    engine.addSystem(&input);
    UiSystem ui(input, NOCK_FONT_DIR);
    engine.addSystem(&ui);
    PhysicsSystem physics(engine);
    AudioSystem audio(engine, true, NOCK_SOUND_DIR);
    OfflineAdProvider ads(engine, true, HouseAds());
    RenderSystem render(window.get());
    render.setUiDrawList(&ui.drawList());
    engine.addSystem(&render);
    engine.registerScene(0, "Menu", [] {});
    engine.registerScene(1, "1_Arcade", buildArcadeScene);
    if (!engine.loadSceneNow("1_Arcade")) {
      std::fprintf(stderr, "the scene 1_Arcade does not load\n");
      return 1;
    }
    // A second of play: the scene stands ready, nothing in flight, every mesh and glyph on the GPU.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
    if (!GameController::data || !GameController::data->isPlaying) {
      std::fprintf(stderr, "the scene is not in play after a second\n");
      return 1;
    }
    const bench::CapturedFrame captured = bench::capture(render.lastFrame(), ui.drawList());
    instances = captured.instances.size();
    nockDraws = render.lastDrawCalls();

    bench::BareGlFrame bare;
    if (!bare.open(captured, kWidth, kHeight, window->msaaSamples(), error)) {
      std::fprintf(stderr, "the bare program does not start: %s\n", error.c_str());
      return 1;
    }
    for (int i = 0; i < 5; ++i) bare.frame();
    bareDraws = bare.drawCalls();

    for (int r = 0; r < rounds; ++r) {
      SDL_GL_MakeCurrent(gameWindow, gameContext);
      for (int i = 0; i < perRound; ++i) {
        const auto start = Clock::now();
        engine.frame(1.0 / 60.0);
        glFinish();
        nockMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      bare.makeCurrent();
      for (int i = 0; i < perRound; ++i) {
        const auto start = Clock::now();
        bare.frame();
        bareMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    }
    SDL_GL_MakeCurrent(gameWindow, gameContext);
  }
  PlayerPrefs::close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  const double nock = median(nockMs), bareMedian = median(bareMs);
  std::printf("rendered frame of 1_Arcade, %d x %d, %zu instances, %d rounds of %d frames each, on %s\n", kWidth,
              kHeight, instances, rounds, perRound, renderer.c_str());
  std::printf("%-34s %10s %10s\n", "", "median ms", "draws");
  std::printf("%-34s %10.2f %10d\n", "Nock (whole frame)", nock, nockDraws);
  std::printf("%-34s %10.2f %10d\n", "bare SDL2 + GL, the same draws", bareMedian, bareDraws);
  std::printf("%-34s %10.2f\n", "ratio", bareMedian > 0 ? nock / bareMedian : 0.0);
  return 0;
}
