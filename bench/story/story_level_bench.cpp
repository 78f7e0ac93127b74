// A whole story level, played headless through the game host as the headless runner plays it: the level
// loaded as the menu loads it, the autoplay's bull's-eyes until the success panel, its advertisement closed.
// Every frame's CPU time on the game's thread is measured (the background writer's work is not the
// frame's). Beside it, in the same run, the bare libraries do what the frames of the hits write: each data
// file save as a replace with fsync of the file and of its folder, each preference write as an SQLite
// commit in WAL mode with synchronous=FULL, synchronously, as a frame did before the writer thread.
//
//   story_level_bench [--level N] [--runs R] [--data-dir DIR] [--perf-control CTL ACK]
//
// With --perf-control (the control and acknowledgement FIFOs of `perf record --delay=-1 --control
// fifo:CTL,ACK`), the profiler samples only the frames of the hits: the level replays alike, so the hits of
// each run after the first fall on the frames where the first run had them.
//
// The data folder must be on a real disk for the fsyncs to cost what they cost a player (default: a fresh
// folder under the current one).
#include <fcntl.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../support/profiler_control.h"
#include "ads/HouseAds.h"
#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/script.h"
#include "engine/background_writer.h"
#include "engine/engine.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/ui_system.h"
#include "scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;
using namespace nock;
using bench::ProfilerControl;

constexpr double kBudgetMs = 4.0;
// The required score of the first levels; the autoplay shoots bull's-eyes of 10.
constexpr int kRequired[] = {15, 20, 30, 40, 45, 50, 60, 65, 70, 80};

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string levelScript(int level) {
  std::ostringstream s;
  s << "setpref Levels int " << level << "\n"
    << "setpref ArcadeSkipHelp int 1\n"
    << "load 1_Arcade\n"
    << "until state InGame\n";
  for (int scored = 0; scored < kRequired[level - 1]; scored += 10) s << "aim 10\n";
  s << "until active Panel_Success timeout 20\n"
    << "click CloseAd\n"
    << "frames 60\n"
    << "quit\n";
  return s.str();
}

struct Frame {
  double cpuMs = 0, wallMs = 0;
  bool hit = false, sceneLoad = false;
  int saves = 0, prefs = 0;
};

struct Level {
  std::vector<Frame> frames;
  bool won = false;
};

// One level through the same systems the game binary builds for a headless run. The frames listed in
// `profiled` are sampled by the profiler.
Level playLevel(int level, const fs::path& dataDir, const fs::path& assets, ProfilerControl& profiler,
                const std::vector<size_t>& profiled) {
  Engine engine(1);
  Level out;
  Frame current;
  engine.trace().addListener([&](std::string_view ev, std::string_view, std::string_view line) {
    if (ev == "hit") current.hit = true;
    if (ev == "save") ++current.saves;
    if (ev == "pref") ++current.prefs;
    if (ev == "scene") current.sceneLoad = true;
    if (ev == "active" && line.find("\"obj\":\"Panel_Success\"") != std::string_view::npos &&
        line.find("\"on\":true") != std::string_view::npos)
      out.won = true;
  });
  ServiceSettings settings;
  settings.dataDir = dataDir;
  settings.headless = true;
  AppServices::configure(settings);
  AppServices::dataFolder().create();
  PlayerPrefs::open(dataDir);
  Screen::setSize(1280, 720);

  Input input(nullptr);
  engine.addSystem(&input);
  UiSystem ui(input, (assets / "fonts").string());
  engine.addSystem(&ui);
  PhysicsSystem physics(engine);
  AudioSystem audio(engine, true, assets / "sounds");
  OfflineAdProvider ads(engine, true, HouseAds());
  RenderSystem render(nullptr);
  render.setUiDrawList(&ui.drawList());
  engine.addSystem(&render);
  registerScenes(engine);

  GameHost host(input, ui, render, ".");
  ScriptRunner runner(engine, host);
  addAutoplayCommands(runner, engine, host);
  std::string error;
  if (!runner.load(levelScript(level), error)) {
    std::fprintf(stderr, "story_level_bench: %s\n", error.c_str());
    std::exit(2);
  }
  if (!engine.loadSceneNow("Menu")) std::exit(2);
  while (!engine.quitRequested()) {
    runner.beforeFrame();
    if (runner.finished() || runner.failed()) break;
    current = {};
    const bool sampled = std::binary_search(profiled.begin(), profiled.end(), out.frames.size());
    if (sampled) profiler.send("enable");
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = threadCpuMs();
    engine.frame(1.0 / 60.0);
    current.cpuMs = threadCpuMs() - cpu0;
    current.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    if (sampled) profiler.send("disable");
    out.frames.push_back(current);
  }
  if (runner.failed()) {
    std::fprintf(stderr, "story_level_bench: the level's script stopped: %s\n", runner.error().c_str());
    std::exit(1);
  }
  engine.runQuitHandlers();
  BackgroundWriter::flushIfStarted();
  PlayerPrefs::close();
  return out;
}

// The bare libraries writing what one frame wrote: `saves` replaces of a 24-byte file with fsyncs of the
// file and of the folder, `prefs` SQLite commits with synchronous=FULL. Milliseconds of wall time (the
// frame waited for the disk that long).
struct BareSaver {
  explicit BareSaver(const fs::path& dir) : dir_(dir) {
    fs::create_directories(dir);
    sqlite3_open((dir / "bare.db").c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, 'int', ?2)", -1, &insert_,
                       nullptr);
  }
  ~BareSaver() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  double write(int saves, int prefs) {
    const auto t0 = std::chrono::steady_clock::now();
    const char bytes[24] = {1, 2, 3};
    const std::string target = (dir_ / "bare.dat").string(), temp = target + ".new";
    for (int i = 0; i < saves; ++i) {
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::write(fd, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes) || ::fsync(fd) != 0) std::abort();
      ::close(fd);
      if (::rename(temp.c_str(), target.c_str()) != 0) std::abort();
      const int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::fsync(folder);
      ::close(folder);
    }
    for (int i = 0; i < prefs; ++i) {
      sqlite3_bind_text(insert_, 1, "TotalCoins", -1, SQLITE_STATIC);
      sqlite3_bind_int(insert_, 2, ++value_);
      if (sqlite3_step(insert_) != SQLITE_DONE) std::abort();
      sqlite3_reset(insert_);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

 private:
  fs::path dir_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  int value_ = 0;
};

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

double median(std::vector<double> v) { return quantile(std::move(v), 0.5); }

}  // namespace

int main(int argc, char** argv) {
  int level = 5, runs = 5;
  fs::path base = fs::current_path() / "story-bench-data";
  ProfilerControl profiler;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--level") level = std::atoi(argv[i + 1]);
    else if (a == "--runs") runs = std::atoi(argv[i + 1]);
    else if (a == "--data-dir") base = argv[i + 1];
    else if (a == "--perf-control" && i + 2 < argc) {
      if (!profiler.open(argv[i + 1], argv[i + 2])) {
        std::fprintf(stderr, "story_level_bench: cannot open the profiler's FIFOs\n");
        return 2;
      }
      ++i;
    }
  }
  if (level < 1 || level > static_cast<int>(std::size(kRequired)) || runs < 1) {
    std::fprintf(stderr, "usage: story_level_bench [--level 1..10] [--runs N] [--data-dir DIR]\n");
    return 2;
  }
  const fs::path assets = NOCK_ASSET_DIR;

  std::vector<double> maxPlay, p50, p99, p999, maxHit, maxWrite, maxLoad, bareWrite, over;
  std::vector<double> allHitFrames;
  size_t frames = 0, hits = 0;
  std::vector<size_t> hitFrameIndices;  // of the first run
  for (int run = 0; run < runs; ++run) {
    const fs::path dir = base / ("run-" + std::to_string(run));
    fs::remove_all(dir);
    // The game's log lines (one per shot) would bury the table.
    std::fflush(stderr);
    const int savedStderr = ::dup(2);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(devNull, 2);
    const Level played = playLevel(level, dir, assets, profiler, run == 0 ? std::vector<size_t>() : hitFrameIndices);
    std::fflush(stderr);
    ::dup2(savedStderr, 2);
    ::close(savedStderr);
    ::close(devNull);
    if (run == 0)
      for (size_t i = 0; i < played.frames.size(); ++i)
        if (played.frames[i].hit) hitFrameIndices.push_back(i);
    if (!played.won) {
      std::fprintf(stderr, "story_level_bench: level %d was not won\n", level);
      return 1;
    }
    // The bare libraries, right after, on the same disk: the writes of each frame of a hit.
    BareSaver bare(dir / "bare");
    std::vector<double> play, hitFrames, writeFrames, loads, bareFrames;
    int overBudget = 0;
    for (const Frame& f : played.frames) {
      if (f.sceneLoad) {
        loads.push_back(f.cpuMs);
        continue;
      }
      play.push_back(f.cpuMs);
      overBudget += f.cpuMs > kBudgetMs;
      if (f.hit) {
        hitFrames.push_back(f.cpuMs);
        allHitFrames.push_back(f.cpuMs);
      }
      if (f.saves + f.prefs > 0) {
        writeFrames.push_back(f.cpuMs);
        bareFrames.push_back(bare.write(f.saves, f.prefs));
      }
    }
    frames += play.size();
    hits += hitFrames.size();
    maxPlay.push_back(*std::max_element(play.begin(), play.end()));
    p50.push_back(quantile(play, 0.5));
    p99.push_back(quantile(play, 0.99));
    p999.push_back(quantile(play, 0.999));
    maxHit.push_back(hitFrames.empty() ? 0 : *std::max_element(hitFrames.begin(), hitFrames.end()));
    maxLoad.push_back(loads.empty() ? 0 : *std::max_element(loads.begin(), loads.end()));
    maxWrite.push_back(writeFrames.empty() ? 0 : *std::max_element(writeFrames.begin(), writeFrames.end()));
    bareWrite.push_back(bareFrames.empty() ? 0 : *std::max_element(bareFrames.begin(), bareFrames.end()));
    over.push_back(overBudget);
    fs::remove_all(dir);
  }

  std::printf("story level %d, headless, %d runs: %zu play frames, %zu frames with a hit; medians over the runs "
              "of each run's figure\n",
              level, runs, frames / static_cast<size_t>(runs), hits / static_cast<size_t>(runs));
  std::printf("| figure | ms |\n|---|---|\n");
  std::printf("| frame CPU, median | %.3f |\n", median(p50));
  std::printf("| frame CPU, 99th percentile | %.3f |\n", median(p99));
  std::printf("| frame CPU, 99.9th percentile | %.3f |\n", median(p999));
  std::printf("| frame CPU, max over the level (scene loads apart) | %.3f |\n", median(maxPlay));
  std::printf("| frame CPU, max of the frames with a hit | %.3f |\n", median(maxHit));
  std::printf("| frames over %.0f ms | %.0f |\n", kBudgetMs, median(over));
  std::printf("| scene-load frame CPU (not a play frame) | %.3f |\n", median(maxLoad));
  std::printf("| frame CPU, max of the frames that save or write a preference | %.3f |\n", median(maxWrite));
  std::printf("| bare: those frames' writes done synchronously (max, wall) | %.3f |\n", median(bareWrite));
  std::printf("| saving frame now / its writes done synchronously | %.2f |\n",
              median(maxWrite) / std::max(1e-9, median(bareWrite)));
  std::printf("| max play frame / %.0f ms budget | %.2f |\n", kBudgetMs, median(maxPlay) / kBudgetMs);
  return 0;
}
