// nock: the game, in a window or headless, optionally driven by a script.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/HouseAds.h"
#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/input_recorder.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/background_writer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/fullscreen_key.h"
#include "platform/render/window.h"
#include "platform/render/window_placement.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/ui_system.h"
#include "scenes/Scenes.h"

#ifndef NOCK_VERSION
#define NOCK_VERSION "0.0.0"
#endif

namespace {

// The start-up screen: the colour of the menu's loading panel.
constexpr glm::vec3 kLoadingColour{0.03f, 0.05f, 0.08f};

volatile std::sig_atomic_t gInterrupted = 0;
void onInterrupt(int) { gInterrupted = 1; }

std::filesystem::path executableDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// Only a player's own runs remember the window: scripted runs replay alike whatever the desktop holds.
bool remembersWindow(const nock::Options& opt) { return !opt.headless && opt.script.empty(); }

// The build puts the assets beside the binary; an installed game finds them under its prefix's share/nock.
std::filesystem::path assetDir(const std::filesystem::path& binaryDir) {
  std::error_code ec;
  const std::filesystem::path beside = binaryDir / "assets";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return binaryDir.parent_path() / "share" / "nock";
}

// The trace as JSON Lines, to a file or to standard output. A write that fails (a full disk, a closed
// pipe) is remembered with its reason, so the run can end saying so instead of losing the trace unseen.
class TraceWriter {
 public:
  bool open(const std::string& target) {
    target_ = target;
    if (target == "-") {
      out_ = &std::cout;
      return true;
    }
    file_.open(target, std::ios::binary | std::ios::trunc);
    out_ = &file_;
    return file_.good();
  }
  void write(std::string_view line) {
    if (!out_ || failed()) return;
    out_->write(line.data(), static_cast<std::streamsize>(line.size()));
    out_->put('\n');
    check();
  }
  void flush() {
    if (!out_ || failed()) return;
    out_->flush();
    check();
  }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  void check() {
    if (out_->good()) return;
    error_ = "can't write the trace to " + (target_ == "-" ? std::string("standard output") : target_) + ": " +
             std::strerror(errno ? errno : EIO);
  }

  std::string target_;
  std::ofstream file_;
  std::ostream* out_ = nullptr;
  std::string error_;
};

// The whole script, or why it cannot be read (a folder, a file that is not there).
bool readScript(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "can't read the script " + path + ": it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read the script " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    error = "can't read the script " + path;
    return false;
  }
  text = ss.str();
  return true;
}

void openServices(const nock::Options& opt) {
  using namespace nock;
  ServiceSettings settings;
  settings.dataDir = DataFolder::resolve(opt.dataDir);
  settings.headless = opt.headless;
  settings.adsEnabled = opt.adsEnabled;
  settings.debug = opt.debug;
  AppServices::configure(settings);
  AppServices::dataFolder().create();
  PlayerPrefs::open(AppServices::dataFolder().path());
}

// The scene the run starts in: the one asked for by name or build index, else build index 0; without a
// menu in the build, the first scene there is (with a log line saying so). Empty: no scene at all.
std::string firstScene(const nock::Options& opt, const nock::Engine& engine) {
  using nock::logLine;
  std::string first = opt.scene.empty() && opt.level > 0 ? std::string("1_Arcade") : opt.scene;
  if (!first.empty() && std::all_of(first.begin(), first.end(), ::isdigit)) {
    int index = -1;
    const auto parsed = std::from_chars(first.data(), first.data() + first.size(), index);
    const bool known = parsed.ec == std::errc() && index < engine.sceneCount();
    first = known ? engine.sceneName(index) : std::string();
    if (first.empty()) logLine("Scene with build index " + opt.scene + " can't be loaded: the build has no such scene");
  } else if (first.empty()) {
    first = engine.sceneCount() > 0 ? engine.sceneName(0) : std::string();
    if (first.empty()) logLine("Scene with build index 0 can't be loaded: the build has no such scene");
  }
  if (first.empty()) first = engine.firstSceneName();
  return first;
}

// Frames until the game quits, the script ends, the trace can no longer be written or the player
// interrupts (or just one, for start-up timing). Headless, scripted or recorded runs step in exact frames of 1/60 s, so they replay to the
// same trace.
void runFrames(nock::Engine& engine, nock::GameHost& host, nock::ScriptRunner* runner, bool fixedFrames,
               bool justOne, const TraceWriter& traceOut) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!engine.quitRequested() && !gInterrupted && !traceOut.failed()) {
    if (runner) {
      runner->beforeFrame();
      if (runner->finished()) break;
    }
    double dt = 1.0 / 60.0;
    const auto now = Clock::now();
    if (!fixedFrames) dt = std::chrono::duration<double>(now - last).count();
    last = now;
    host.setFrameSeconds(dt);
    engine.frame(dt);
    if (justOne) break;
  }
}

// The window of a windowed run (headless: none, and the screen size as asked); false, with a line saying
// why, when there is no display to open it on.
bool openWindow(const nock::Options& opt, std::unique_ptr<nock::Window>& window) {
  using namespace nock;
  if (opt.headless) {
    Screen::setSize(opt.width, opt.height);
    return true;
  }
  WindowOptions wo;
  wo.width = opt.width;
  wo.height = opt.height;
  wo.fullscreen = opt.fullscreen;
  // A player's window comes back where it was, unless the command line says otherwise; a script's run
  // opens as asked, so that it plays the same on every desktop.
  if (remembersWindow(opt) && !opt.sizeGiven && !opt.fullscreen) {
    if (const auto last = loadWindowPlacement(windowPlacementFile())) {
      wo.position = last->position;
      wo.width = last->size.x;
      wo.height = last->size.y;
      wo.fullscreen = last->fullscreen;
    }
  }
  std::string error;
  window = Window::open(wo, error);
  if (window) return true;
  std::fprintf(stderr, "nock: no display to open a window on (%s); run with --headless to play without one\n",
               error.c_str());
  return false;
}

// What the run ends with: a trace that could not be written or a script that stopped on an error says so.
int exitStatus(const nock::Options& opt, TraceWriter& traceOut, const nock::ScriptRunner& runner) {
  traceOut.flush();
  if (traceOut.failed()) {
    std::fprintf(stderr, "nock: %s\n", traceOut.error().c_str());
    return 1;
  }
  if (runner.failed()) {
    std::fprintf(stderr, "nock: %s: %s\n", opt.script.c_str(), runner.error().c_str());
    return 1;
  }
  return 0;
}

// The trace goes to the --events file when one is named; false, said on stderr, when it can't be written.
bool openTrace(const nock::Options& opt, nock::Engine& engine, TraceWriter& traceOut) {
  if (opt.events.empty()) return true;
  if (!traceOut.open(opt.events)) {
    std::fprintf(stderr, "nock: can't write the trace to %s\n", opt.events.c_str());
    return false;
  }
  engine.trace().addListener([&](std::string_view, std::string_view, std::string_view line) { traceOut.write(line); });
  return true;
}

// The --script file's text (empty without one); false, said on stderr, when it can't be read.
bool readScriptOption(const nock::Options& opt, std::string& text) {
  if (opt.script.empty()) return true;
  std::string error;
  if (readScript(opt.script, text, error)) return true;
  std::fprintf(stderr, "nock: %s\n", error.c_str());
  return false;
}

// The run's first scene: a level chosen on the command line is written where the menu writes its choice,
// and it is played. False, said on stderr, when there is no scene to start in.
bool startFirstScene(const nock::Options& opt, nock::Engine& engine) {
  if (opt.level > 0) nock::PlayerPrefs::setInt("Levels", opt.level);
  const std::string first = firstScene(opt, engine);
  if (!first.empty() && engine.loadSceneNow(first)) return true;
  std::fprintf(stderr, "nock: no scene to start in\n");
  return false;
}

int run(const nock::Options& opt, const std::filesystem::path& assets) {
  using namespace nock;
  Engine engine(opt.seed);
  TraceWriter traceOut;
  if (!openTrace(opt, engine, traceOut)) return 2;
  std::string scriptText;
  if (!readScriptOption(opt, scriptText)) return 2;

  openServices(opt);
  // --ads off holds for this run; the menu's switch keeps the player's own choice from run to run.
  const bool adsOn = opt.adsEnabled && PlayerPrefs::getInt(OfflineAdProvider::kOffPreference) == 0;

  std::unique_ptr<Window> window;
  if (!openWindow(opt, window)) return 1;
  // The loading screen is the first thing a player sees, before the sounds, the interface and the first
  // scene are loaded.
  if (window) window->presentPlain(kLoadingColour);
  if (window && opt.quitAfterFirstFrame) return 0;

  // The frame's facilities, in the order they take part in it.
  Input input(window.get());
  engine.addSystem(&input);
  std::unique_ptr<FullscreenKey> f11;
  if (window) {
    f11 = std::make_unique<FullscreenKey>(input, *window);
    engine.addSystem(f11.get());
  }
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
  OfflineAdProvider ads(engine, adsOn, HouseAds());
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
      traceOut.flush();
      return 2;
    }
  }

  if (!startFirstScene(opt, engine)) return 2;

  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  runFrames(engine, host, scripted ? &runner : nullptr, opt.headless || scripted || recorder, opt.quitAfterFirstFrame,
            traceOut);
  if (recorder) recorder->finish();
  engine.runQuitHandlers();
  // Every save of the run is on the disk before the process ends.
  BackgroundWriter::flushIfStarted();
  if (window && remembersWindow(opt)) saveWindowPlacement(windowPlacementFile(), window->placement());
  return exitStatus(opt, traceOut, runner);
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe on standard output is a failed write the trace reports, not a reason to die unheard.
  std::signal(SIGPIPE, SIG_IGN);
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
