// Measures every generated clip as the game decodes it and holds the set to the loudness plan:
//   nock_soundcheck DIR REPORT music NAME... effects NAME...
// Prints each clip's integrated loudness and peak; on success writes the same table to REPORT, on a
// breach names every one and fails.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "loudness_plan.h"
#include "platform/audio/audio_clip.h"

namespace {

using namespace nock::sounds;

MeasuredClip measure(const std::filesystem::path& dir, const std::string& name, bool music) {
  const nock::AudioClipPtr clip = nock::AudioClip::load(dir / (name + ".ogg"));
  std::vector<float> samples(clip->samples().size());
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(clip->samples()[i]) / 32768.f;
  return {name, music, measureLoudness(samples, clip->channels(), clip->sampleRate())};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: nock_soundcheck DIR REPORT music NAME... effects NAME...\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::vector<MeasuredClip> clips;
  bool music = false;
  try {
    for (int i = 3; i < argc; ++i) {
      const std::string_view word = argv[i];
      if (word == "music" || word == "effects") music = word == "music";
      else clips.push_back(measure(dir, std::string(word), music));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nock_soundcheck: %s\n", e.what());
    return 1;
  }
  const LoudnessPlan plan;
  std::string table;
  for (const MeasuredClip& c : clips) {
    char line[128];
    std::snprintf(line, sizeof line, "%-16s %-6s %6.1f LUFS  peak %5.1f dBFS\n", c.name.c_str(),
                  c.music ? "music" : "effect", c.loudness.integrated, c.loudness.samplePeak);
    table += line;
  }
  std::fputs(table.c_str(), stdout);
  const std::vector<std::string> breaches = planBreaches(clips, plan);
  for (const std::string& b : breaches) std::fprintf(stderr, "loudness plan broken: %s\n", b.c_str());
  if (!breaches.empty()) return 1;
  std::ofstream(argv[2]) << table;
  return 0;
}
