/*
 * Composes three pieces and lists them by name with the function that builds each. Every piece
 * assigns its instruments to channels, then moves a running beat position through an intro,
 * repeated sections and a closing chord. A section lambda writes the accompaniment at the current
 * position, then the melody, whose returned length moves the position on. Tune, chord symbols and
 * drum bars must therefore cover the same number of beats, or the parts drift apart from the next
 * section onwards.
 */
#include "compositions.h"

#include "arranger.h"

namespace nock::sounds {
namespace {

// General MIDI instruments and drums used below.
enum Instrument {
  // Program numbers counted from zero, one below the numbers in General MIDI's printed list.
  kNylonGuitar = 24,
  kAcousticBass = 32,
  kCello = 42,
  kPizzicato = 45,
  kHarp = 46,
  kTimpani = 47,
  kStrings = 48,
  kSlowStrings = 49,
  kTrumpet = 56,
  kFrenchHorn = 60,
  kOboe = 68,
  kClarinet = 71,
  kFlute = 73,
  kRecorder = 74,
};
// Note numbers on the percussion channel, not programs.
enum Drum { kKick = 36, kSnare = 38, kCrash = 49, kTambourine = 54, kShaker = 70, kTriangle = 81 };

// Controllers 7, 10 and 91 are volume, pan and reverb depth. Pan 64 is the centre, with lower
// values to the left.
void setUp(MidiSong& song, int channel, int instrument, int volume, int pan) {
  song.program(channel, instrument);
  song.controller(channel, 7, volume);
  song.controller(channel, 10, pan);
  song.controller(channel, 91, 60);  // a generous reverb: an open field, not a room
}

// "Green Meadow": a light folk tune in D major for flute and guitar.
MidiSong meadow() {
  MidiSong song(100);
  // The enumerators serve as channel numbers 0 to 4, clear of percussion channel 9.
  enum { kLead, kGuitar, kBass, kPad, kSecond };
  setUp(song, kLead, kFlute, 110, 64);
  setUp(song, kGuitar, kNylonGuitar, 100, 44);
  setUp(song, kBass, kAcousticBass, 100, 64);
  setUp(song, kPad, kStrings, 70, 84);
  setUp(song, kSecond, kOboe, 100, 70);
  Arranger a(song, 4, 101);

  // Double spaces mark the bars for the reader; the parser ignores them. Each tune here fills
  // eight bars of four beats, 32 in all.
  const char* tuneA =
      "F#5:1 A5:1 F#5:0.5 E5:0.5 D5:1  B4:1 D5:1 G5:1.5 F#5:0.5  E5:0.5 F#5:0.5 A5:1 D5:1 F#5:1  E5:3 r:1 "
      "F#5:1 A5:1 B5:0.5 A5:0.5 F#5:1  G5:1 B5:1 A5:0.5 G5:0.5 F#5:0.5 E5:0.5  E5:1 C#5:1 E5:1 A4:1  D5:3 r:1";
  const char* chordsA = "D G D A D G A D";
  const char* tuneB =
      "B5:1.5 A5:0.5 F#5:1 D5:1  G5:1.5 F#5:0.5 E5:1 D5:1  F#5:1 E5:0.5 D5:0.5 A4:1 D5:1  E5:2 C#5:1 A4:1 "
      "D5:1 F#5:1 B5:1 A5:1  G5:1 B5:1 D6:1.5 B5:0.5  B5:1 G5:1 A5:1 C#5:1  D5:4";
  // Em and A share the seventh bar with two beats each, so nine symbols still cover eight bars.
  const char* chordsB = "Bm G D A Bm G Em:2 A:2 D";
  // Eight half-beat steps fill one bar. A two-beat chord plays only the first four: root, fifth,
  // octave, fifth.
  const std::vector<int> pick = {0, 2, 3, 2, 4, 2, 3, 2};
  // Beats count from zero, so 1 and 3 are the second and fourth beats of the bar.
  const std::vector<Arranger::Hit> lightBeat = {{1, kTambourine, 45}, {3, kTambourine, 50}};
  const std::vector<Arranger::Hit> shaker = {{0, kShaker, 40}, {0.5, kShaker, 25}, {1, kShaker, 35}, {1.5, kShaker, 25},
                                             {2, kShaker, 40}, {2.5, kShaker, 25}, {3, kShaker, 35}, {3.5, kShaker, 25}};

  double at = 0;
  auto section = [&](const char* tune, const char* symbols, int lead, bool strings, bool shake) {
    const auto chords = a.chords(at, symbols);
    a.arpeggio(kGuitar, chords, pick, 0.5, 62);
    a.bass(kBass, chords, 78);
    if (strings) a.pad(kPad, chords, 42);
    a.drums(at, 8, shake ? shaker : lightBeat);
    if (shake) a.drums(at, 8, lightBeat);
    // This comes last because it moves the position; the calls above all need the section's start.
    at += a.melody(lead, at, tune, 92);
  };

  const auto intro = a.chords(at, "D G");
  a.arpeggio(kGuitar, intro, pick, 0.5, 62);
  a.bass(kBass, intro, 70);
  // Two intro bars of four beats. Neither arpeggio nor bass returns a length, so the step is
  // written out.
  at += 8;
  section(tuneA, chordsA, kLead, false, false);
  section(tuneA, chordsA, kLead, true, true);
  section(tuneB, chordsB, kSecond, true, true);
  section(tuneA, chordsA, kLead, true, false);
  const auto last = a.chords(at, "D");
  a.pad(kPad, last, 45);
  a.bass(kBass, last, 70);
  // A D major chord, D3 A3 D4 F#4, strummed upwards by starting each string 0.05 beats after the
  // one before.
  song.note(kGuitar, at, 4, 50, 70);
  song.note(kGuitar, at + 0.05, 4, 57, 65);
  song.note(kGuitar, at + 0.1, 4, 62, 65);
  song.note(kGuitar, at + 0.15, 4, 66, 65);
  song.note(kLead, at, 3.5, 74, 80);
  // The last string stops at 4.15 beats, which leaves almost three beats for the sound to die
  // away.
  song.endAt(at + 7);
  return song;
}

// "Forest Glade": a quiet waltz in A minor on harp and clarinet.
MidiSong forestGlade() {
  MidiSong song(120);
  enum { kLead, kHarpPart, kLow, kPad, kSecond };
  setUp(song, kLead, kClarinet, 105, 64);
  setUp(song, kHarpPart, kHarp, 110, 40);
  setUp(song, kLow, kCello, 80, 70);
  setUp(song, kPad, kSlowStrings, 70, 88);
  setUp(song, kSecond, kRecorder, 105, 58);
  // With three beats to the bar, a chord without a length lasts three beats, and each tune below
  // covers 24.
  Arranger a(song, 3, 202);

  const char* tuneA = "E5:1 A5:1 C6:1  B5:2 G5:1  A5:1.5 G5:0.5 F5:1  E5:2 B4:1 "
                      "A4:1 C5:1 E5:1  F5:1.5 E5:0.5 D5:1  B4:1 E5:1 G#5:1  A5:3";
  const char* chordsA = "Am G F E Am Dm E Am";
  const char* tuneB = "G5:1 E5:1 C5:1  D5:1 G5:1 B5:1  C6:1.5 B5:0.5 A5:1  G#5:2 E5:1 "
                      "F5:1 A5:1 C6:1  E5:1.5 D5:0.5 C5:1  D5:1 F5:1 A5:1  B5:2 G#5:1";
  const char* chordsB = "C G Am E F C Dm E";
  // Six half-beat steps make exactly one bar of three.
  const std::vector<int> roll = {0, 2, 3, 4, 3, 2};

  double at = 0;
  auto section = [&](const char* tune, const char* symbols, int lead, bool strings) {
    const auto chords = a.chords(at, symbols);
    a.arpeggio(kHarpPart, chords, roll, 0.5, 58);
    // These chords stay under the bass part's four-beat limit, so the cello holds a single root
    // for 2.85 beats of each bar.
    a.bass(kLow, chords, 60);
    if (strings) a.pad(kPad, chords, 40);
    // One bar only: a single triangle stroke marks the start of the section.
    a.drums(at, 1, {{0, kTriangle, 30}});
    at += a.melody(lead, at, tune, 88);
  };

  const auto intro = a.chords(at, "Am G F E");
  a.arpeggio(kHarpPart, intro, roll, 0.5, 58);
  a.bass(kLow, intro, 55);
  // Four intro bars of three beats.
  at += 12;
  section(tuneA, chordsA, kLead, false);
  section(tuneA, chordsA, kLead, true);
  section(tuneB, chordsB, kSecond, true);
  section(tuneA, chordsA, kLead, true);
  section(tuneB, chordsB, kSecond, false);
  section(tuneA, chordsA, kLead, true);
  const auto outro = a.chords(at, "Am Am");
  a.arpeggio(kHarpPart, outro, {0, 2, 3, 4, 3, 2}, 0.5, 50);
  a.bass(kLow, outro, 50);
  a.pad(kPad, outro, 38);
  // Passes the two outro bars, so the final harp A3 sounds alone after them.
  at += 6;
  song.note(kHarpPart, at, 3, 57, 50);
  song.endAt(at + 6);
  return song;
}

// "The Tournament": a bright march in G major for trumpet and horn.
MidiSong tournament() {
  MidiSong song(112);
  // kDrum carries the pitched timpani on channel 4; the drum kit plays on channel 9.
  enum { kLead, kHorn, kLow, kPad, kDrum };
  setUp(song, kLead, kTrumpet, 100, 64);
  setUp(song, kHorn, kFrenchHorn, 105, 54);
  setUp(song, kLow, kPizzicato, 110, 70);
  setUp(song, kPad, kStrings, 75, 84);
  setUp(song, kDrum, kTimpani, 95, 64);
  Arranger a(song, 4, 303);

  const char* tuneA = "D5:1 G5:0.5 G5:0.5 B5:1 G5:1  E5:1 G5:1 C6:1 G5:1  B5:1 A5:0.5 G5:0.5 D5:1 G5:1  A5:2 F#5:1 D5:1 "
                      "D5:1 G5:0.5 A5:0.5 B5:1 D6:1  C6:1 B5:0.5 A5:0.5 G5:1 E5:1  D5:1 F#5:1 A5:1 F#5:1  G5:3 r:1";
  const char* chordsA = "G C G D G C D G";
  const char* tuneB = "B5:1.5 A5:0.5 G5:1 E5:1  E5:1 G5:1 C6:2  B5:1 G5:1 D5:1 G5:1  A5:3 r:1 "
                      "G5:1 B5:1 E6:1.5 D6:0.5  C6:1 A5:1 E5:1 A5:1  F#5:1 A5:1 D6:1 C6:1  B5:2 G5:2";
  const char* chordsB = "Em C G D Em Am D7 G";
  // The two quick snare strokes at 3.5 and 3.75 lead into the next bar.
  const std::vector<Arranger::Hit> march = {{0, kKick, 70},   {1, kSnare, 70},    {2, kKick, 60},     {3, kSnare, 75},
                                            {3.5, kSnare, 45}, {3.75, kSnare, 45}};

  double at = 0;
  auto timpani = [&](const std::vector<Arranger::Chord>& chords) {
    // Places the chord's root in the range 43 to 54 without changing its pitch class: G, class 7,
    // gives 43 and D, class 2, gives 50. Each chord gets one stroke.
    for (const auto& c : chords) song.note(kDrum, c.start, 1, 43 + (c.root + 5) % 12, 80);
  };
  auto section = [&](const char* tune, const char* symbols, int lead, int transpose, bool strings) {
    const auto chords = a.chords(at, symbols);
    a.bass(kLow, chords, 85);
    // Shares the pizzicato channel with the bass: roots from 36 upwards below, and one chord tone
    // per beat from 48 upwards above.
    a.arpeggio(kLow, chords, {0, 2, 1, 2}, 1, 55);
    if (strings) a.pad(kPad, chords, 48);
    timpani(chords);
    a.drums(at, 8, march);
    // A crash on the section's first beat, written straight to the percussion channel with no
    // random change of velocity.
    song.note(9, at, 1, kCrash, 70);
    at += a.melody(lead, at, tune, 95, transpose);
  };

  const auto intro = a.chords(at, "G D");
  timpani(intro);
  a.drums(at, 2, march);
  a.bass(kLow, intro, 75);
  at += 8;
  section(tuneA, chordsA, kLead, 0, false);
  section(tuneA, chordsA, kHorn, -12, true);
  section(tuneB, chordsB, kLead, 0, true);
  section(tuneA, chordsA, kLead, 0, true);
  // The position already stands after the last verse, so the horn goes back by that verse's 32
  // beats. The returned length is dropped because the position must stay at the final chord. A
  // change to the length of tuneA needs the same change here.
  a.melody(kHorn, at - 32, tuneA, 80, -12);  // the horn joins an octave below for the last verse
  const auto last = a.chords(at, "G");
  a.pad(kPad, last, 55);
  a.bass(kLow, last, 85);
  timpani(last);
  song.note(9, at, 1, kCrash, 85);
  // Trumpet and horn close on G5 and G4, an octave apart as in the last verse.
  song.note(kLead, at, 3.5, 79, 95);
  song.note(kHorn, at, 3.5, 67, 85);
  song.endAt(at + 7);
  return song;
}

// Holds function pointers, so nothing is composed until a caller invokes an entry, and each call
// builds a new song.
constexpr Composition kCatalogue[] = {
    {"music1", meadow},
    {"music2", forestGlade},
    {"music3", tournament},
};

}  // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const Composition> compositionCatalogue() { return kCatalogue; }

}  // namespace nock::sounds
