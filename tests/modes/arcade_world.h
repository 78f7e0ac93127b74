#pragma once
// The story scene "1_Arcade" built by its real builder in a headless engine, with the preference store in
// memory and the data file in a fresh folder. Shots are reported by the real arrow on the bow, so the mode
// hears them through the arrow's class-wide events exactly as in play.
//
// Interface fields the scene leaves empty get plain stand-in widgets, so the rules' visible results (label
// texts, image colours, panels) can be read whether or not the scene brings its own interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "ads/HouseAds.h"
#include "modes/ControllerArcade.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/ArcadeScene.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"
#include "shooting/Transformer.h"
#include "temp_dir.h"

#ifndef NOCK_TEST_ASSETS
#error "NOCK_TEST_ASSETS must name the build's asset folder"
#endif

namespace nock::test {

// One trace event: its kind, the text of its first field and the whole line.
struct Traced {
  std::string ev, primary, line;
};

// The game time of one frame at the story scene's running time scale, with room to spare.
inline constexpr double kFrameSlack = 0.05;

// Prepares the run-wide services before the engine exists, so the engine and its systems see them.
struct RunSettings {
  explicit RunSettings(const std::filesystem::path& dataDir) {
    PlayerPrefs::close();
    ServiceSettings s;
    s.dataDir = dataDir;
    s.headless = true;
    AppServices::configure(s);
    AppServices::dataFolder().create();
    Screen::setSize(1280, 720);
  }
  ~RunSettings() { PlayerPrefs::close(); }
};

class ArcadeWorld {
 public:
  ArcadeWorld() {
    // The frame's facilities in the game's own order: input, interface, physics, audio, advertising.
    engine.addSystem(&input);
    engine.addSystem(&ui);
    physics.emplace(engine);
    audio.emplace(engine, true, std::filesystem::path(NOCK_TEST_ASSETS) / "sounds");
    ads.emplace(engine, true, HouseAds());
    traceId_ = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view line) {
      events.push_back({std::string(ev), std::string(primary), std::string(line)});
    });
    engine.registerScene(1, "1_Arcade", [this] {
      parts = buildArcadeSceneParts();
      addStandIns();
    });
  }
  ~ArcadeWorld() {
    engine.trace().removeListener(traceId_);
    // The engine's own teardown runs no game callbacks, so the mode would stay subscribed to the arrows'
    // class-wide events past its life: switch it off first, as unloading its scene does.
    if (GameObject* g = GameObject::find("GameController"))
      if (auto* m = g->getComponent<ControllerArcade>()) m->setEnabled(false);
  }
  ArcadeWorld(const ArcadeWorld&) = delete;
  ArcadeWorld& operator=(const ArcadeWorld&) = delete;

  // Loads the level (as the menu does: "Levels" first), with or without the help panel. The stored best
  // score is set before the mode reads it.
  void load(int level, bool skipHelp = true, int storedBest = -1) {
    PlayerPrefs::setInt("Levels", level);
    PlayerPrefs::setInt("ArcadeSkipHelp", skipHelp ? 1 : 0);
    ASSERT_TRUE(engine.loadSceneNow("1_Arcade"));
    ASSERT_NE(IO::data.get(), nullptr);
    if (storedBest >= 0) {
      // As a previous game left it in the data file.
      IO::data->bs_arcade = storedBest;
      IO::data->Save();
    }
    frame();
    events.clear();
  }

  void frame() { engine.frame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs frames until the predicate holds or the game time runs out; the game time it took.
  template <class Pred>
  double runUntil(Pred done, double gameSeconds) {
    const double start = engine.time();
    while (!done() && engine.time() - start < gameSeconds) frame();
    return engine.time() - start;
  }
  void runFor(double gameSeconds) {
    runUntil([] { return false; }, gameSeconds);
  }

  ControllerArcade& mode() const { return *parts.mode; }
  GameController& game() const { return *parts.game; }
  Arrow& arrowOnBow() const {
    Arrow* a = parts.shooter->currentArrow ? parts.shooter->currentArrow->getComponent<Arrow>() : nullptr;
    EXPECT_NE(a, nullptr);
    return *a;
  }

  // The arrow on the bow is shot and reports its fate, as the arrow does from its triggers.
  void hit(int ring) {
    Arrow& a = arrowOnBow();
    a.SetThrown(glm::vec3(-30.f, 5.f, 0.f));
    a.SetHited(ring);
  }
  void fail() {
    Arrow& a = arrowOnBow();
    a.SetThrown(glm::vec3(-30.f, 5.f, 0.f));
    a.SetFailed();
  }
  // A script of shots: ring scores, "F" for a failure.
  void shoot(const std::string& shot) {
    if (shot == "F") fail();
    else hit(std::stoi(shot));
  }

  size_t count(std::string_view ev, std::string_view primary = {}) const {
    size_t n = 0;
    for (const Traced& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) ++n;
    return n;
  }
  std::vector<std::string> linesOf(std::string_view ev, std::string_view primary = {}) const {
    std::vector<std::string> out;
    for (const Traced& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) out.push_back(e.line);
    return out;
  }

  static std::string textOf(const Text* t) { return t ? t->text() : std::string("<no label>"); }

  TempDir folder{"nock-story"};
  RunSettings settings{folder.path()};
  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, std::string(NOCK_TEST_ASSETS) + "/fonts"};
  std::optional<PhysicsSystem> physics;
  std::optional<AudioSystem> audio;
  std::optional<OfflineAdProvider> ads;
  ArcadeSceneParts parts;
  std::vector<Traced> events;

 private:
  static GameObject& widget(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = GameObject::createUi(name);
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
  }
  static Text* label(const std::string& name, bool tweened = false) {
    GameObject& o = widget(name);
    if (tweened) o.addComponent<Transformer>();
    return &o.addComponent<Text>();
  }
  static Image* image(const std::string& name, glm::vec4 colour, bool tweened = false) {
    GameObject& o = widget(name);
    if (tweened) o.addComponent<Transformer>();
    Image& i = o.addComponent<Image>();
    i.color = colour;
    return &i;
  }
  static GameObject* panel(const std::string& name) {
    GameObject& o = widget(name);
    o.setActive(false);
    return &o;
  }

  void addStandIns() {
    ControllerArcade& m = *parts.mode;
    GameController& g = *parts.game;
    auto fill = [](Text*& field, const char* name, bool tweened = false) {
      if (!field) field = label(name, tweened);
    };
    fill(m.scoreTxt, "scoreTxt");
    fill(m.bestScoreTxt, "bestScoreTxt");
    fill(m.arrowsCountTxt, "arrowsCountTxt");
    fill(m.Required_Score_Text, "Required_Score_Text");
    fill(m.FinalScoreValue, "FinalScoreValue");
    fill(m.pop_t_targetScore, "pop_t_targetScore", true);
    fill(m.pop_t_comboScore, "pop_t_comboScore", true);
    fill(m.pop_t_arrow, "pop_t_arrow", true);
    fill(m.pop_t_aim, "pop_t_aim");
    fill(m.pop_t_big_target, "pop_t_big_target");
    if (!m.hitPointUI) {
      GameObject& picture = widget("TargetPicture");
      GameObject& marker = widget("hitPointUI", &picture);
      marker.addComponent<Transformer>();
      marker.addComponent<Image>();
      marker.setActive(false);
      m.hitPointUI = &marker;
    }
    const glm::vec4 unlit{0.3f, 0.3f, 0.35f, 1.f};
    if (m.aimLamps.empty())
      for (int i = 0; i < 5; ++i) m.aimLamps.push_back(image("aimLamps[" + std::to_string(i) + "]", unlit));
    if (m.targetLamps.empty())
      for (int i = 0; i < 3; ++i) m.targetLamps.push_back(image("targetLamps[" + std::to_string(i) + "]", unlit));
    if (m.sectorSprites.empty()) {
      const glm::vec4 bands[5] = {{1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.9f, 0.2f, 0.2f, 1},
                                  {1, 0.85f, 0.2f, 1}};
      for (int i = 0; i < 5; ++i)
        m.sectorSprites.push_back(image("sectorSprites[" + std::to_string(i) + "]", bands[i], true));
    }
    for (int i = 0; i < 3; ++i)
      if (!m.Wind_Img[static_cast<size_t>(i)]) m.Wind_Img[static_cast<size_t>(i)] = panel("Wind_Img[" + std::to_string(i) + "]");
    if (!m.PanelStart) m.PanelStart = panel("PanelStart");
    if (!m.Play_Button) m.Play_Button = panel("Play_Button");
    if (!g.GameUI) g.GameUI = panel("GameUI");
    if (!g.PanelPause) g.PanelPause = panel("PanelPause");
    if (!g.PanelComplete) g.PanelComplete = panel("PanelComplete");
    if (!g.Panel_Success) g.Panel_Success = panel("Panel_Success");
    if (!g.Panel_Fail) g.Panel_Fail = panel("Panel_Fail");
    if (!g.Good_Job_Text) g.Good_Job_Text = label("Good_Job_Text");
  }

  int traceId_ = 0;
};

}  // namespace nock::test
