// The rendered frame of the story scene "1_Arcade" at 1280 x 720, in a window (run it under `xvfb-run -a`
// where there is no display), against a bare SDL2 + OpenGL 3.3 program that issues the same draws: the
// game's frame is captured once (its draw list and interface quads) and replayed by the bare program in a
// window of its own. Rounds of frames alternate between the two; each frame is timed to the end of the
// GPU's work (glFinish after the swap). Prints the median frame of each, and their ratio. NOCK_BENCH_ROUNDS
// and NOCK_BENCH_FRAMES set the rounds and the frames in each (20 and 5).
#include <algorithm>
#include <chrono>
#include <ctime>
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

// The value a fraction q of the way up the sorted frames.
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<size_t>(at);
  const size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// CPU time of the calling thread: the game's own work and what the GL does on the caller's thread, without
// the rasteriser's threads.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

}  // namespace

int main() {
  using namespace nock;
  const int rounds = envInt("NOCK_BENCH_ROUNDS", 20), perRound = envInt("NOCK_BENCH_FRAMES", 5);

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

  std::vector<double> nockMs, bareMs, nockCpuMs, bareCpuMs;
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

    const auto nockRound = [&] {
      SDL_GL_MakeCurrent(gameWindow, gameContext);
      for (int i = 0; i < perRound; ++i) {
        const auto start = Clock::now();
        const double cpu = threadCpuMs();
        engine.frame(1.0 / 60.0);
        glFinish();
        nockMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        nockCpuMs.push_back(threadCpuMs() - cpu);
      }
    };
    const auto bareRound = [&] {
      bare.makeCurrent();
      for (int i = 0; i < perRound; ++i) {
        const auto start = Clock::now();
        const double cpu = threadCpuMs();
        bare.frame();
        bareMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bareCpuMs.push_back(threadCpuMs() - cpu);
      }
    };
    // Who goes first changes from round to round, so that neither always follows the other.
    for (int r = 0; r < rounds; ++r) {
      if (r % 2 == 0) {
        nockRound();
        bareRound();
      } else {
        bareRound();
        nockRound();
      }
    }
    SDL_GL_MakeCurrent(gameWindow, gameContext);
  }
  PlayerPrefs::close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  const double nock = quantile(nockMs, 0.5), bareMedian = quantile(bareMs, 0.5);
  std::printf("rendered frame of 1_Arcade, %d x %d, %zu instances, %d rounds of %d frames each, on %s\n", kWidth,
              kHeight, instances, rounds, perRound, renderer.c_str());
  std::printf("%-34s %10s %10s %10s %6s\n", "", "median ms", "25 %", "75 %", "draws");
  std::printf("%-34s %10.2f %10.2f %10.2f %6d\n", "Nock (whole frame)", nock, quantile(nockMs, 0.25),
              quantile(nockMs, 0.75), nockDraws);
  std::printf("%-34s %10.2f %10.2f %10.2f %6d\n", "bare SDL2 + GL, the same draws", bareMedian, quantile(bareMs, 0.25),
              quantile(bareMs, 0.75), bareDraws);
  std::printf("%-34s %10.2f\n", "ratio of the medians", bareMedian > 0 ? nock / bareMedian : 0.0);
  const double nockCpu = quantile(nockCpuMs, 0.5), bareCpu = quantile(bareCpuMs, 0.5);
  std::printf("main thread's CPU per frame, median: Nock %.2f ms, bare %.2f ms, ratio %.2f\n", nockCpu, bareCpu,
              bareCpu > 0 ? nockCpu / bareCpu : 0.0);
  return 0;
}
