#pragma once
// The loudness plan of the game's sounds: the music sits well under the effects, so that at the default
// volumes (music and effects at full, as a new player has them) the draw, the shot and the hits stand
// clearly above the playlist. Figures are integrated loudness (loudness.h).
#include <string>
#include <vector>

#include "loudness.h"

namespace nock::sounds {

struct LoudnessPlan {
  double musicLufs = -26;
  double musicTolerance = 1;    // LU either side
  double effectLufs = -18;
  double effectTolerance = 1.5;
  double effectsOverMusic = 6;  // LU: the quietest effect above the loudest track, at least
  double peakCeilingDb = -1;    // what the encoder may reach
};

struct MeasuredClip {
  std::string name;
  bool music = false;
  Loudness loudness;
};

// Every way the clips break the plan, one sentence each; empty when they keep it.
std::vector<std::string> planBreaches(const std::vector<MeasuredClip>& clips, const LoudnessPlan& plan);

}  // namespace nock::sounds
