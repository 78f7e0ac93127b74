#pragma once

#include <string_view>
#include <vector>

#include "dsp.h"
#include "midi_song.h"

namespace nock::sounds {

// Writes parts into a song from a compact text notation, so that the
// compositions read like lead sheets:
//   notes:  "F#5:1 A5:0.5 r:0.5"  (pitch with octave, C4 = middle C, or r for
//           a rest; then its length in beats)
//   chords: "D G Em:2 A:2"         (root, m for minor, 7 for a dominant
//           seventh; a chord without a length fills one bar)
class Arranger {
 public:
  struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
    bool seventh;
    double start;  // beats from the start of the song
    double length;
  };

  Arranger(MidiSong& song, int beatsPerBar, std::uint64_t seed);

  // Both return the number of beats they cover.
  double melody(int channel, double start, std::string_view notes, int velocity, int transpose = 0);
  std::vector<Chord> chords(double start, std::string_view symbols) const;

  // Broken chords: chord tones by index (0 root, 1 third, 2 fifth, 3 octave,
  // 4 the third above) played in turn every `stepBeats`, each left ringing.
  void arpeggio(int channel, const std::vector<Chord>& chords, const std::vector<int>& pattern, double stepBeats,
                int velocity);
  // The root on every chord change and the fifth half-way through long chords.
  void bass(int channel, const std::vector<Chord>& chords, int velocity);
  // Held triads.
  void pad(int channel, const std::vector<Chord>& chords, int velocity);
  // One drum hit repeated every bar at the given beat positions.
  struct Hit {
    double beat;
    int drum;
    int velocity;
  };
  void drums(double start, int bars, const std::vector<Hit>& pattern);

  int beatsPerBar() const { return beatsPerBar_; }

 private:
  int humanise(int velocity);

  MidiSong& song_;
  int beatsPerBar_;
  Rng rng_;
};

int parsePitch(std::string_view name);  // "F#5" -> 78; throws on nonsense

}  // namespace nock::sounds
