#pragma once
// A sound controller on the silent audio backend with clips of chosen lengths, so every "is it still
// playing" answer follows from the frames' real time: a clip of N sample frames at 1000 Hz lasts N ms.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/app_services.h"
#include "platform/ui/slider.h"
#include "temp_dir.h"

namespace nock::test {

inline AudioClipPtr clipOf(const std::string& name, double seconds) {
  return std::make_shared<AudioClip>(name, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000.0 + 0.5), 0), 1,
                                     1000);
}

// The game's data folder, fresh for each test, with the settings file the controller reads its volumes
// from.
struct SoundData {
  SoundData() {
    ServiceSettings s;
    s.dataDir = dir;
    s.headless = true;
    AppServices::configure(s);
    AppServices::dataFolder().create();
    PlayerPrefs::close();
  }
  ~SoundData() { PlayerPrefs::close(); }
  test::TempDir folder{"nock-sound"};
  const std::filesystem::path& dir = folder.path();
};

struct SoundOptions {
  std::vector<AudioClipPtr> tracks;
  int poolSize = 3;
  bool withGame = false;  // a game scene: the playlist waits for play
  float musicVolume = 1.f, soundVolume = 1.f;
  bool sliders = true;  // a game scene may have none
};

class SoundTest : public ::testing::Test {
 protected:
  // Builds the controller the way a scene does; its first frame (shuffle, first track, volumes) has not run.
  void build(SoundOptions o) {
    engine.beginBatch();
    io = &GameObject::create("IO").addComponent<IO>();
    if (o.withGame) game = &GameObject::create("GameController").addComponent<GameController>();
    GameObject& root = GameObject::create("SoundController");
    sound = &root.addComponent<SoundController>();
    sound->musicSource = &GameObject::create("Music").addComponent<AudioSource>();
    for (int i = 1; i <= o.poolSize; ++i)
      sound->soundSources.push_back(&GameObject::create("Sfx" + std::to_string(i)).addComponent<AudioSource>());
    sound->tracks = o.tracks;
    sound->arrowShots = {clipOf("shot", 0.05)};
    if (o.sliders) buildSliders();
    engine.endBatch();
    io->music_volume = o.musicVolume;
    io->sound_volume = o.soundVolume;
  }
  void buildSliders() {
    musicSlider = &GameObject::createUi("MusicSlider").addComponent<Slider>();
    soundSlider = &GameObject::createUi("SoundSlider").addComponent<Slider>();
    musicSlider->onValueChanged.push_back({Weak<Component>(sound), "SetMusicVolume", {}});
    soundSlider->onValueChanged.push_back({Weak<Component>(sound), "SetSoundVolume", {}});
    sound->musicVolumeSlider = musicSlider;
    sound->soundVolumeSlider = soundSlider;
  }
  void frames(int n, double seconds = 0.1) {
    for (int i = 0; i < n; ++i) engine.frame(seconds);
  }
  // The names of the tracks started, in order, as the trace reports them.
  std::vector<std::string> musicPlayed() const { return fieldValues("music", "track"); }
  // The sources the effects went to, in order.
  std::vector<std::string> effectSources() const { return fieldValues("sound", "source"); }
  std::vector<std::string> effectClips() const { return fieldValues("sound", "clip"); }
  std::vector<std::string> fieldValues(std::string_view ev, const std::string& field) const {
    std::vector<std::string> out;
    for (const auto& [kind, line] : events) {
      if (kind != ev) continue;
      const std::string key = "\"" + field + "\":\"";
      const size_t at = line.find(key);
      if (at == std::string::npos) continue;
      const size_t from = at + key.size();
      out.push_back(line.substr(from, line.find('"', from) - from));
    }
    return out;
  }
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }

  SoundData data;
  Engine engine{7};
  AudioSystem audio{engine, true, data.dir / "no-sounds-here"};
  std::vector<std::pair<std::string, std::string>> events;
  int listener = engine.trace().addListener([this](std::string_view ev, std::string_view, std::string_view line) {
    events.emplace_back(std::string(ev), std::string(line));
  });
  IO* io = nullptr;
  GameController* game = nullptr;
  SoundController* sound = nullptr;
  Slider* musicSlider = nullptr;
  Slider* soundSlider = nullptr;
};

}  // namespace nock::test
