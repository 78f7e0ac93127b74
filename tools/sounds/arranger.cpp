/*
 * Turns note and chord text into timed notes in a MidiSong, with every position counted in beats.
 * The text is cut into words at spaces and each word is parsed strictly, so a typing error throws
 * std::invalid_argument instead of playing wrongly. Chord symbols first become a list with
 * absolute start times, which the arpeggio, bass and pad parts then read, while melody and drums
 * write their notes directly. The parts with varied loudness draw from one shared random
 * generator, so adding, removing or reordering calls changes the velocities of the notes written
 * after them.
 */
#include "arranger.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace nock::sounds {
namespace {

// General MIDI's percussion channel 10, counted from zero. The pitch of a note here selects a
// drum.
constexpr int kDrumChannel = 9;

// The returned views point into the given text, which must outlive them. Runs of spaces count as
// one gap, so notation can set bars apart with double spaces.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = text.find_first_not_of(' ', at);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', begin), text.size());
    out.push_back(text.substr(begin, end - begin));
    at = end;
  }
  return out;
}

// The number must fill the whole text and be above zero: 1.5x, 0 and an empty length all throw.
// The full word is passed only for the message.
double parseBeats(std::string_view text, std::string_view word) {
  double beats = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), beats);
  if (error != std::errc() || end != text.data() + text.size() || beats <= 0)
    throw std::invalid_argument("bad length in '" + std::string(word) + "'");
  return beats;
}

// Reports in used how many characters the root took, so the caller can go on with the octave or
// the chord suffix.
int pitchClass(std::string_view name, std::size_t& used) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note '" + std::string(name) + "'");
  int pc = kLetters[name[0] - 'A'];
  used = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    pc += name[1] == '#' ? 1 : -1;
    used = 2;
  }
  // Adding 12 first keeps the remainder from going negative: Cb gives -1 and becomes 11, while B#
  // gives 12 and becomes 0.
  return (pc + 12) % 12;
}

}  // namespace

int parsePitch(std::string_view name) {
  std::size_t used = 0;
  const int pc = pitchClass(name, used);
  int octave = 0;
  const auto [end, error] = std::from_chars(name.data() + used, name.data() + name.size(), octave);
  if (error != std::errc() || end != name.data() + name.size())
    throw std::invalid_argument("bad octave in '" + std::string(name) + "'");
  // Spelling decides the octave: B#4 is C5 and Cb4 is B3.
  int pitch = 12 * (octave + 1) + pc;
  // Only B# reaches class 0 from the letter B, and only Cb reaches 11 from C. B#4 is first 60 and
  // is raised to 72; Cb4 is first 71 and is lowered to 59.
  if (name[0] == 'B' && pc == 0) pitch += 12;
  if (name[0] == 'C' && pc == 11) pitch -= 12;
  return pitch;
}

Arranger::Arranger(MidiSong& song, int beatsPerBar, std::uint64_t seed)
    : song_(song), beatsPerBar_(beatsPerBar), rng_(seed) {}

// The result is not clamped, so callers must pick velocities that stay within MIDI's range after
// the shift.
int Arranger::humanise(int velocity) { return velocity + static_cast<int>(rng_.uniform(-6, 6)); }

double Arranger::melody(int channel, double start, std::string_view notes, int velocity, int transpose) {
  double at = start;
  for (std::string_view word : words(notes)) {
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("note without length '" + std::string(word) + "'");
    const double beats = parseBeats(word.substr(colon + 1), word);
    const std::string_view name = word.substr(0, colon);
    // Slightly detached, as a player breathes between notes.
    if (name != "r") song_.note(channel, at, beats * 0.92, parsePitch(name) + transpose, humanise(velocity));
    // The position moves by the full written length, not the shortened sounding one: a two-beat
    // note sounds for 1.84 beats and the next starts at 2. Rests move it too.
    at += beats;
  }
  return at - start;
}

std::vector<Arranger::Chord> Arranger::chords(double start, std::string_view symbols) const {
  std::vector<Chord> out;
  double at = start;
  for (std::string_view word : words(symbols)) {
    const std::size_t colon = word.find(':');
    const double length = colon == std::string_view::npos ? beatsPerBar_ : parseBeats(word.substr(colon + 1), word);
    std::string_view name = word.substr(0, colon);
    std::size_t used = 0;
    Chord chord{pitchClass(name, used), false, false, at, length};
    name.remove_prefix(used);
    if (!name.empty() && name[0] == 'm') {
      chord.minor = true;
      name.remove_prefix(1);
    }
    // After the root and an optional m, only a 7 or nothing may remain. Gmaj7 therefore throws:
    // its m is taken as minor and aj7 is left over.
    if (name == "7") {
      chord.seventh = true;
    } else if (!name.empty()) {
      throw std::invalid_argument("bad chord '" + std::string(word) + "'");
    }
    out.push_back(chord);
    at += length;
  }
  return out;
}

namespace {

// Chord tones from a root in the given register.
int chordTone(const Arranger::Chord& chord, int index, int lowest) {
  // Finds the first root at or above lowest: for A over 55 it is 57, and for G it is 55 itself.
  const int root = lowest + (chord.root - lowest % 12 + 12) % 12;
  const int third = chord.minor ? 3 : 4;
  // Index 5 is the seventh if the chord has one, otherwise the fifth again.
  const int tones[] = {0, third, 7, 12, 12 + third, chord.seventh ? 10 : 7};
  return root + tones[index];
}

}  // namespace

void Arranger::arpeggio(int channel, const std::vector<Chord>& chords, const std::vector<int>& pattern, double stepBeats,
                        int velocity) {
  for (const Chord& chord : chords) {
    int step = 0;
    // The small margin stops rounding in the summed steps from adding a note at the chord's very
    // end. The pattern restarts on each chord and must not be empty.
    for (double at = 0; at < chord.length - 1e-9; at += stepBeats, ++step) {
      const int tone = chordTone(chord, pattern[step % pattern.size()], 48);
      // Ringing lasts three steps but is cut at the chord's end, so tones don't blur into the next
      // harmony.
      const double ring = std::min(stepBeats * 3, chord.length - at);
      song_.note(channel, chord.start + at, ring, tone, humanise(step == 0 ? velocity + 8 : velocity));
    }
  }
}

void Arranger::bass(int channel, const std::vector<Chord>& chords, int velocity) {
  for (const Chord& chord : chords) {
    const int root = chordTone(chord, 0, 36);
    // Chords under four beats, such as a bar of three, get one root note only.
    if (chord.length >= 4) {
      const double half = chord.length / 2;
      song_.note(channel, chord.start, half * 0.9, root, humanise(velocity));
      song_.note(channel, chord.start + half, half * 0.9, chordTone(chord, 2, 36), humanise(velocity - 10));
    } else {
      song_.note(channel, chord.start, chord.length * 0.95, root, humanise(velocity));
    }
  }
}

void Arranger::pad(int channel, const std::vector<Chord>& chords, int velocity) {
  // Index 5 is skipped for plain triads, where it would double the fifth.
  for (const Chord& chord : chords)
    for (int index : {0, 1, 2, 5})
      if (index != 5 || chord.seventh) song_.note(channel, chord.start, chord.length, chordTone(chord, index, 55), velocity);
}

void Arranger::drums(double start, int bars, const std::vector<Hit>& pattern) {
  for (int bar = 0; bar < bars; ++bar)
    for (const Hit& hit : pattern)
      song_.note(kDrumChannel, start + bar * beatsPerBar_ + hit.beat, 0.25, hit.drum, humanise(hit.velocity));
}

}  // namespace nock::sounds
