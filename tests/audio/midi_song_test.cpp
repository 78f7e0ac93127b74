/*
 * Checks the path from written notes to MIDI bytes. The arranger parses melody and chord text into
 * timed notes for a song, and the song turns its notes, given in beats, into a standard MIDI file
 * with delta times in ticks. The byte tests compare exact output because the order of events at
 * one tick and the end of the track decide what is heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "arranger.h"
#include "midi_song.h"

namespace nock::sounds {
namespace {

TEST(MidiSong, WritesAFormatZeroFileWithDeltaTimes) {
  MidiSong song(120);
  song.program(0, 73);
  song.note(0, 1.0, 0.5, 60, 100);  // starts 480 ticks in, lasts 240
  // A variable-length number carries 7 bits a byte, with the high bit set on all but the last: 480
  // = 3 * 128 + 96 gives 0x83 0x60. The track length of 24 is the sum of its events, 7 + 3 + 5 + 5
  // + 4.
  const std::vector<std::uint8_t> expected = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 ticks a beat
      'M', 'T', 'r', 'k', 0, 0, 0, 24,                         //
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                // 500000 us a beat
      0x00, 0xC0, 73,                                          // program change: one data byte
      0x83, 0x60, 0x90, 60, 100,                               // 480 as a variable-length number
      0x81, 0x70, 0x80, 60, 0,                                 // 240
      0x00, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(song.toSmf(), expected);
}

TEST(MidiSong, NoteOffComesBeforeANoteOnAtTheSameTick) {
  // Two notes of one pitch back to back: the second must not be cut by the first one's release.
  MidiSong song(60);
  song.note(1, 0, 1, 64, 90);
  song.note(1, 1, 1, 64, 90);
  const auto smf = song.toSmf();
  // The release comes 480 ticks in, and the second note follows with a delta of 0.
  const std::vector<std::uint8_t> middle = {0x83, 0x60, 0x81, 64, 0, 0x00, 0x91, 64, 90};
  EXPECT_NE(std::search(smf.begin(), smf.end(), middle.begin(), middle.end()), smf.end());
}

TEST(MidiSong, EndAtKeepsTheTrackRunningPastTheLastNote) {
  MidiSong song(60);
  song.note(0, 0, 1, 60, 90);
  song.endAt(4);
  const auto smf = song.toSmf();
  // The end lies at beat 4, tick 1920, and the note stops at tick 480. The difference, 1440 = 11 *
  // 128 + 32, is written as 0x8B 0x20.
  const std::vector<std::uint8_t> tail = {0x8B, 0x20, 0xFF, 0x2F, 0x00};  // 1440 ticks after the note-off
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), smf.end() - 5));
}

struct PitchCase {
  const char* name;
  int midi;
};

class Pitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitch, ParsesToItsMidiNumber) { EXPECT_EQ(parsePitch(GetParam().name), GetParam().midi); }

// The octave belongs to the letter, before the sharp or flat is applied: B#4 is 71 + 1 = 72, and
// Cb4 is 60 - 1 = 59.
INSTANTIATE_TEST_SUITE_P(Names, Pitch,
                         ::testing::Values(PitchCase{"C4", 60}, PitchCase{"A4", 69}, PitchCase{"F#5", 78},
                                           PitchCase{"Bb3", 58}, PitchCase{"B#4", 72}, PitchCase{"Cb4", 59},
                                           PitchCase{"G#5", 80}, PitchCase{"E2", 40}),
                         [](const auto& c) {
                           std::string name = c.param.name;
                           // Test names may not contain '#', so F#5 becomes Fsharp5. A
                           // two-character name has no accidental to replace.
                           if (name.size() > 2) name.replace(1, 1, name[1] == '#' ? "sharp" : "flat");
                           return name;
                         });

TEST(Pitch, NonsenseIsRefused) {
  for (const char* bad : {"H4", "C", "C#", "c4", "D4x", ""}) EXPECT_THROW(parsePitch(bad), std::invalid_argument) << bad;
}

TEST(Arranger, MelodyLengthsAddUpAndRestsPlayNothing) {
  MidiSong song(60);
  Arranger a(song, 4, 1);
  // The result is the length of the melody, rest included: 1 + 0.5 + 1.5. The start at beat 2 is
  // not part of it.
  EXPECT_DOUBLE_EQ(a.melody(0, 2, "C5:1 r:0.5 E5:1.5", 90), 3.0);
  EXPECT_THROW(a.melody(0, 0, "C5", 90), std::invalid_argument);
  EXPECT_THROW(a.melody(0, 0, "C5:0", 90), std::invalid_argument);
}

TEST(Arranger, ChordsFillABarUnlessGivenALength) {
  MidiSong song(60);
  Arranger a(song, 3, 1);
  // With three beats to the bar, Am fills beats 6 to 9, G takes 9 to 11, D7 takes 11 to 12 and F#m
  // starts at 12. Roots count semitones from C, so A is 9 and F# is 6.
  const auto chords = a.chords(6, "Am G:2 D7:1 F#m");
  ASSERT_EQ(chords.size(), 4u);
  EXPECT_EQ(chords[0].root, 9);
  EXPECT_TRUE(chords[0].minor);
  EXPECT_DOUBLE_EQ(chords[0].length, 3);
  EXPECT_DOUBLE_EQ(chords[1].start, 9);
  EXPECT_TRUE(chords[2].seventh);
  EXPECT_FALSE(chords[2].minor);
  EXPECT_EQ(chords[3].root, 6);
  EXPECT_DOUBLE_EQ(chords[3].start, 12);
  EXPECT_THROW(a.chords(0, "Cmaj9"), std::invalid_argument);
}

}  // namespace
}  // namespace nock::sounds
