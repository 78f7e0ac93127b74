// Run with an OpenAL driver list that names no real driver, as on a machine without a sound card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "test_clips.h"

namespace nock::test {
namespace {

TEST(NoAudioDevice, FallsBackToTheSilentBackendWithOneLogLine) {
  std::vector<std::string> log;
  auto device = AudioDevice::open(false, [&log](std::string_view l) { log.emplace_back(l); });
  ASSERT_TRUE(device->silent());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no audio device"), std::string::npos) << log[0];

  auto voice = device->createVoice();
  voice->setClip(toneClip(0.5));
  voice->play();
  int frames = 0;
  while (voice->isPlaying() && frames < 100) {
    device->advance(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 30) << "sounds are still timed";
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace nock::test
