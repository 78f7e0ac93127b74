/*
 * Runs a whole interleaved clip through a libebur128 meter and returns its integrated loudness and
 * its highest sample peak over the channels. Meter calls that report an error end in an exception,
 * and the owning pointer releases the meter on that path too.
 */
#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace nock::sounds {

namespace {
struct MeterDeleter {
  void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};
using Meter = std::unique_ptr<ebur128_state, MeterDeleter>;

void check(int code, const char* what) {
  if (code != EBUR128_SUCCESS) throw std::runtime_error(std::string("loudness meter: ") + what + " failed");
}
}  // namespace

Loudness measureLoudness(const std::vector<float>& interleaved, int channels, int sampleRate) {
  if (channels < 1 || channels > 2 || sampleRate <= 0) throw std::runtime_error("loudness meter: bad clip layout");
  Meter meter(ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate),
                           EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK));
  if (!meter) throw std::runtime_error("loudness meter: cannot start");
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  check(ebur128_add_frames_float(meter.get(), interleaved.data(), frames), "adding the samples");
  // Four tenths of a second in frames: 17640 at 44100 Hz. Integrated loudness needs one full
  // block, so a clip of 4410 frames gets 13230 frames of silence after it.
  const std::size_t block = static_cast<std::size_t>(sampleRate) * 4 / 10;
  if (frames < block) {
    const std::vector<float> silence((block - frames) * static_cast<std::size_t>(channels), 0.f);
    check(ebur128_add_frames_float(meter.get(), silence.data(), block - frames), "adding the padding");
  }
  Loudness out;
  // A silent clip still succeeds here but reads minus infinity, so callers must expect a value
  // that is not finite.
  check(ebur128_loudness_global(meter.get(), &out.integrated), "integrated loudness");
  double peak = 0;
  for (int c = 0; c < channels; ++c) {
    double p = 0;
    check(ebur128_sample_peak(meter.get(), static_cast<unsigned>(c), &p), "sample peak");
    peak = std::max(peak, p);
  }
  // The logarithm of zero is minus infinity, so silence gets a finite floor instead.
  out.samplePeak = peak > 0 ? 20 * std::log10(peak) : -200.0;
  return out;
}

}  // namespace nock::sounds
