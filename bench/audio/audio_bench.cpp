// What audio costs a frame (the sound controller asks every pool source whether it plays, the silent backend
// moves its clips on) and what a music track costs at start-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_device.h"

namespace nock {
namespace {

AudioClipPtr clipOf(double seconds) {
  return std::make_shared<const AudioClip>("bench", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100)),
                                           1, 44100);
}

// A music source, eight effect sources, half of them busy with a one-shot.
void poolFrame(benchmark::State& state, bool headless) {
  auto device = AudioDevice::open(headless, nullptr);
  if (!headless && device->silent()) {
    state.SkipWithError("no OpenAL output (run with ALSOFT_DRIVERS=null)");
    return;
  }
  const AudioClipPtr music = clipOf(600);
  const AudioClipPtr effect = clipOf(600);
  auto musicVoice = device->createVoice();
  musicVoice->setClip(music);
  musicVoice->play();
  std::vector<std::unique_ptr<AudioVoice>> pool;
  for (int i = 0; i < 8; ++i) {
    pool.push_back(device->createVoice());
    if (i % 2 == 0) pool.back()->playOneShot(effect);
  }
  for (auto _ : state) {
    int busy = musicVoice->isPlaying();
    for (const auto& v : pool) busy += v->isPlaying();
    device->advance(1.0 / 60);
    benchmark::DoNotOptimize(busy);
  }
}

void BM_SilentPoolFrame(benchmark::State& state) { poolFrame(state, true); }
void BM_OpenAlPoolFrame(benchmark::State& state) { poolFrame(state, false); }
BENCHMARK(BM_SilentPoolFrame);
BENCHMARK(BM_OpenAlPoolFrame);

void BM_DecodeMusicTrack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AudioClip::load(NOCK_SOUND_DIR "/music1.ogg"));
}
BENCHMARK(BM_DecodeMusicTrack)->Unit(benchmark::kMillisecond);

// Start-up: every clip of the game, music included.
void BM_LoadSoundFolder(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AudioClipLibrary::loadFolder(NOCK_SOUND_DIR, nullptr));
}
BENCHMARK(BM_LoadSoundFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nock
