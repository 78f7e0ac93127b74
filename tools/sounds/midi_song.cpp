/*
 * Collects channel events, in whatever order they are added, and serialises them as the bytes of a
 * Standard MIDI File. Beats become whole ticks on entry; toSmf sorts a copy of the events, writes
 * each one's distance from the one before, and puts the headers in front. endTick_ never falls
 * behind the latest event, so the closing distance cannot go below zero.
 */
#include "midi_song.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nock::sounds {
namespace {

// Writes seven bits per byte, highest group first, with the top bit set on all but the last byte:
// 480 becomes 0x83 0x60. Zero still takes one byte, hence the do loop.
void putVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[5];
  int count = 0;
  do {
    bytes[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(bytes[--count] | 0x80);
  out.push_back(bytes[0]);
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

MidiSong::MidiSong(double beatsPerMinute) : beatsPerMinute_(beatsPerMinute) {}

std::uint32_t MidiSong::tickOf(double beat) {
  if (beat < 0) throw std::invalid_argument("MIDI event before the start of the song");
  return static_cast<std::uint32_t>(std::lround(beat * kTicksPerBeat));
}

void MidiSong::add(std::uint32_t tick, int order, int status, int data1, int data2) {
  // Data bytes must keep their top bit clear, since a set bit marks a status byte; larger values
  // wrap, so 128 becomes 0.
  events_.push_back({tick, order, static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1 & 0x7F),
                     static_cast<std::uint8_t>(data2 & 0x7F)});
  endTick_ = std::max(endTick_, tick);
}

void MidiSong::program(int channel, int instrument) { add(0, 0, 0xC0 | channel, instrument, 0); }

void MidiSong::controller(int channel, int number, int value) { add(0, 0, 0xB0 | channel, number, value); }

void MidiSong::note(int channel, double startBeat, double lengthBeats, int pitch, int velocity) {
  const std::uint32_t on = tickOf(startBeat);
  // A note lasts at least one tick. With both events on the same tick the note-off would sort
  // before its own note-on and leave the note sounding.
  const std::uint32_t off = std::max(on + 1, tickOf(startBeat + lengthBeats));
  // Velocity 0 is raised to 1 because a note-on with velocity 0 means note-off.
  add(on, 2, 0x90 | channel, pitch, std::clamp(velocity, 1, 127));
  add(off, 1, 0x80 | channel, pitch, 0);
}

void MidiSong::endAt(double beat) { endTick_ = std::max(endTick_, tickOf(beat)); }

std::vector<std::uint8_t> MidiSong::toSmf() const {
  std::vector<Event> sorted = events_;
  // Stable sorting keeps events of equal tick and order in the sequence they were added.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });

  std::vector<std::uint8_t> track;
  // A tempo of 120 gives 500000 microseconds per beat, written below in three bytes.
  const auto microsPerBeat = static_cast<std::uint32_t>(std::lround(60'000'000.0 / beatsPerMinute_));
  putVariableLength(track, 0);
  track.insert(track.end(), {0xFF, 0x51, 0x03});
  putBigEndian(track, microsPerBeat, 3);
  std::uint32_t now = 0;
  for (const Event& e : sorted) {
    putVariableLength(track, e.tick - now);
    now = e.tick;
    track.push_back(e.status);
    track.push_back(e.data1);
    // Program changes carry a single data byte.
    if ((e.status & 0xF0) != 0xC0) track.push_back(e.data2);
  }
  putVariableLength(track, endTick_ - now);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  putBigEndian(file, 6, 4);
  putBigEndian(file, 0, 2);  // format 0
  putBigEndian(file, 1, 2);  // one track
  putBigEndian(file, kTicksPerBeat, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  // The chunk header needs the track's length, so the track is built in a buffer of its own first.
  putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace nock::sounds
