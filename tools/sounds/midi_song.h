#pragma once

#include <cstdint>
#include <vector>

namespace nock::sounds {

// A piece of music as a Standard MIDI File (format 0, one track), timed in
// beats of a single tempo. Channel 9 is the General MIDI drum kit.
class MidiSong {
 public:
  static constexpr int kTicksPerBeat = 480;

  explicit MidiSong(double beatsPerMinute);

  void program(int channel, int instrument);
  void controller(int channel, int number, int value);
  void note(int channel, double startBeat, double lengthBeats, int pitch, int velocity);
  // The file keeps playing (silently) until here, so reverb tails survive.
  void endAt(double beat);

  std::vector<std::uint8_t> toSmf() const;

 private:
  struct Event {
    std::uint32_t tick;
    int order;  // at one tick: set-up first, then note-offs, then note-ons
    std::uint8_t status, data1, data2;
  };
  static std::uint32_t tickOf(double beat);
  void add(std::uint32_t tick, int order, int status, int data1, int data2);

  double beatsPerMinute_;
  std::vector<Event> events_;
  std::uint32_t endTick_ = 0;
};

}  // namespace nock::sounds
