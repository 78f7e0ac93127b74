#pragma once
// The record that the data file holds: the settings and the best results, with their first-run values.
#include <cstdint>

namespace nock {

struct DataFile {
  float sensivity = 1;
  float music_volume = 1;
  float sound_volume = 1;
  int32_t bs_arcade = 0;
  int32_t bs_time = 0;
  float bs_distance = 0;

  bool operator==(const DataFile&) const = default;
};

}  // namespace nock
