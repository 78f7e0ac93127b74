// Makes the game's sounds from the recipes and compositions in this folder:
//   nock_soundgen effects DIR   writes every effect as DIR/<name>.f32 (raw
//                               32-bit float, mono, 44100 Hz), levelled
//   nock_soundgen music DIR     writes every piece as DIR/<name>.mid
//   nock_soundgen level IN OUT  brings a rendered track (raw float, stereo) to
//                               the music's loudness
// Add -v to print each effect's level. The build turns these into the clips
// the game loads (see README.md).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "compositions.h"
#include "effects.h"
#include "loudness_plan.h"
#include "mastering.h"

namespace {

using namespace nock::sounds;

// Effects come out equally loud to the ear, as the loudness plan has them, and never closer than 1.5 dB
// to full scale, so the encoder's small overshoots stay below -1 dBFS.
constexpr double kPeakCeilingDb = -1.5;

bool writeFile(const std::filesystem::path& path, const void* data, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
  out.close();
  if (!out) std::fprintf(stderr, "nock_soundgen: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

bool makeEffects(const std::filesystem::path& dir, bool verbose) {
  for (const Effect& effect : effectCatalogue()) {
    Buffer samples = effect.make();
    fadeEnds(samples, 0.001, 0.04);
    const double lufs = master(samples, 1, LoudnessPlan().effectLufs, kPeakCeilingDb);
    if (verbose)
      std::printf("%-16s %5.2f s  loudness %6.1f LUFS  peak %5.1f dBFS\n", std::string(effect.name).c_str(),
                  static_cast<double>(samples.size()) / kSampleRate, lufs, peakDb(samples));
    if (!writeFile(dir / (std::string(effect.name) + ".f32"), samples.data(), samples.size() * sizeof(float)))
      return false;
  }
  return true;
}

// A rendered track (raw 32-bit float, interleaved stereo) brought to the plan's music loudness.
bool levelMusic(const std::filesystem::path& in, const std::filesystem::path& out) {
  std::ifstream file(in, std::ios::binary);
  Buffer samples;
  for (float s; file.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  if (samples.empty()) {
    std::fprintf(stderr, "nock_soundgen: nothing to level in %s\n", in.c_str());
    return false;
  }
  master(samples, 2, LoudnessPlan().musicLufs, kPeakCeilingDb);
  return writeFile(out, samples.data(), samples.size() * sizeof(float));
}

bool makeMusic(const std::filesystem::path& dir) {
  for (const Composition& piece : compositionCatalogue()) {
    const std::vector<std::uint8_t> smf = piece.compose().toSmf();
    if (!writeFile(dir / (std::string(piece.name) + ".mid"), smf.data(), smf.size())) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: nock_soundgen effects|music DIR [-v]\n       nock_soundgen level IN OUT\n");
    return 2;
  }
  const std::string_view what = argv[1];
  if (what == "level") {
    if (argc < 4) return 2;
    try {
      return levelMusic(argv[2], argv[3]) ? 0 : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "nock_soundgen: %s\n", e.what());
      return 1;
    }
  }
  const std::filesystem::path dir = argv[2];
  const bool verbose = argc > 3 && std::string_view(argv[3]) == "-v";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "nock_soundgen: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  try {
    if (what == "effects") return makeEffects(dir, verbose) ? 0 : 1;
    if (what == "music") return makeMusic(dir) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nock_soundgen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "nock_soundgen: unknown kind '%s'\n", argv[1]);
  return 2;
}
