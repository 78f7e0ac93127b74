// nock: the game, in a window or headless, optionally driven by a script.
#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/input_recorder.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/engine.h"
#include "engine/log.h"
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
#include "scenes/Scenes.h"

#ifndef NOCK_VERSION
#define NOCK_VERSION "0.0.0"
#endif

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
void onInterrupt(int) { gInterrupted = 1; }

std::filesystem::path executableDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// The build puts the assets beside the binary; an installed game finds them under its prefix's share/nock.
std::filesystem::path assetDir(const std::filesystem::path& binaryDir) {
  std::error_code ec;
  const std::filesystem::path beside = binaryDir / "assets";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return binaryDir.parent_path() / "share" / "nock";
}

// The trace as JSON Lines, to a file or to standard output.
class TraceWriter {
 public:
  bool open(const std::string& target) {
    if (target == "-") {
      out_ = &std::cout;
      return true;
    }
    file_.open(target, std::ios::binary | std::ios::trunc);
    out_ = &file_;
    return file_.good();
  }
  void write(std::string_view line) {
    if (!out_) return;
    out_->write(line.data(), static_cast<std::streamsize>(line.size()));
    out_->put('\n');
  }
  void flush() {
    if (out_) out_->flush();
  }

 private:
  std::ofstream file_;
  std::ostream* out_ = nullptr;
};

int run(const nock::Options& opt, const std::filesystem::path& assets) {
  using namespace nock;
  Engine engine(opt.seed);

  TraceWriter traceOut;
  if (!opt.events.empty()) {
    if (!traceOut.open(opt.events)) {
      std::fprintf(stderr, "nock: can't write the trace to %s\n", opt.events.c_str());
      return 2;
    }
    engine.trace().addListener([&traceOut](std::string_view, std::string_view, std::string_view line) { traceOut.write(line); });
  }

  std::string scriptText;
  if (!opt.script.empty()) {
    std::ifstream in(opt.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "nock: can't read the script %s\n", opt.script.c_str());
      return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    scriptText = ss.str();
  }

  ServiceSettings settings;
  settings.dataDir = DataFolder::resolve(opt.dataDir);
  settings.headless = opt.headless;
  settings.adsEnabled = opt.adsEnabled;
  settings.debug = opt.debug;
  AppServices::configure(settings);
  AppServices::dataFolder().create();
  PlayerPrefs::open(AppServices::dataFolder().path());

  std::unique_ptr<Window> window;
  if (!opt.headless) {
    WindowOptions wo;
    wo.width = opt.width;
    wo.height = opt.height;
    wo.fullscreen = opt.fullscreen;
    std::string error;
    window = Window::open(wo, error);
    if (!window) {
      std::fprintf(stderr, "nock: no display to open a window on (%s); run with --headless to play without one\n",
                   error.c_str());
      return 1;
    }
  } else {
    Screen::setSize(opt.width, opt.height);
  }

  // The frame's facilities, in the order they take part in it.
  Input input(window.get());
  engine.addSystem(&input);
  std::unique_ptr<InputRecorder> recorder;
  if (!opt.record.empty()) {
    recorder = std::make_unique<InputRecorder>(input, opt.record);
    if (!recorder->ok()) {
      std::fprintf(stderr, "nock: can't write the recording to %s\n", opt.record.c_str());
      return 2;
    }
    engine.addSystem(recorder.get());
  }
  UiSystem ui(input, (assets / "fonts").string());
  engine.addSystem(&ui);
  PhysicsSystem physics(engine);
  AudioSystem audio(engine, opt.headless, assets / "sounds");
  OfflineAdProvider ads(engine, opt.adsEnabled);
  RenderSystem render(window.get());
  render.setUiDrawList(&ui.drawList());
  engine.addSystem(&render);

  registerScenes(engine);

  GameHost host(input, ui, render, opt.shots);
  ScriptRunner runner(engine, host);
  addAutoplayCommands(runner, engine, host);
  const bool scripted = !opt.script.empty();
  if (scripted) {
    std::string error;
    if (!runner.load(scriptText, error)) {
      std::fprintf(stderr, "nock: %s: %s\n", opt.script.c_str(), error.c_str());
      return 2;
    }
  }

  // A level chosen on the command line is written where the menu writes its choice, and it is played.
  if (opt.level > 0) PlayerPrefs::setInt("Levels", opt.level);
  // The first scene: the one asked for, else build index 0; without a menu in the build, the first scene
  // there is (with a log line saying so).
  std::string first = opt.scene.empty() && opt.level > 0 ? std::string("1_Arcade") : opt.scene;
  if (!first.empty() && std::all_of(first.begin(), first.end(), ::isdigit)) {
    const int index = std::stoi(first);
    first = index < engine.sceneCount() ? engine.sceneName(index) : std::string();
    if (first.empty()) logLine("Scene with build index " + opt.scene + " can't be loaded: the build has no such scene");
  } else if (first.empty()) {
    first = engine.sceneCount() > 0 ? engine.sceneName(0) : std::string();
    if (first.empty()) logLine("Scene with build index 0 can't be loaded: the build has no such scene");
  }
  if (first.empty()) first = engine.firstSceneName();
  if (first.empty() || !engine.loadSceneNow(first)) {
    std::fprintf(stderr, "nock: no scene to start in\n");
    return 2;
  }

  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  // Headless, scripted or recorded runs step in exact frames of 1/60 s, so they replay to the same trace.
  const bool fixedFrames = opt.headless || scripted || recorder;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!engine.quitRequested() && !gInterrupted) {
    if (scripted) {
      runner.beforeFrame();
      if (runner.finished()) break;
    }
    double dt = 1.0 / 60.0;
    const auto now = Clock::now();
    if (!fixedFrames) dt = std::chrono::duration<double>(now - last).count();
    last = now;
    host.setFrameSeconds(dt);
    engine.frame(dt);
  }
  if (recorder) recorder->finish();
  engine.runQuitHandlers();
  traceOut.flush();
  if (runner.failed()) {
    std::fprintf(stderr, "nock: %s: %s\n", opt.script.c_str(), runner.error().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  nock::Options opt;
  std::string error;
  if (!nock::parseOptions(std::vector<std::string>(argv + 1, argv + argc), opt, error)) {
    std::fprintf(stderr, "nock: %s\n", error.c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(nock::usageText(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("nock %s\n", NOCK_VERSION);
    return 0;
  }
  return run(opt, assetDir(executableDir(argv[0])));
}
