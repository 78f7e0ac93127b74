/*
 * Checks the playlist, the volumes and the choice of effect source by counting frames. The fixture
 * builds a controller whose silent clips have known lengths, and a frame lasts 0.1 s unless a test
 * says otherwise, so the frame on which a clip ends can be worked out. The first frame after build
 * does the shuffle, starts the first track and applies the volumes, which is why the tests run one
 * frame before they measure. What was started is read from the collected trace events, which add
 * up until a test clears them.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sound_fixture.h"

namespace nock::test {
namespace {

using Names = std::vector<std::string>;

// The tracks share one length, so the frame numbers in a test hold whatever order the shuffle
// gives.
std::vector<AudioClipPtr> threeTracks(double seconds) {
  return {clipOf("A", seconds), clipOf("B", seconds), clipOf("C", seconds)};
}

// Names can be compared and used as map keys across separately made clips, where the shared
// pointers would differ.
Names namesOf(const std::vector<AudioClipPtr>& clips) {
  Names out;
  for (const auto& c : clips) out.push_back(c->name());
  return out;
}

TEST_F(SoundTest, PlaylistStartsAtTheSecondShuffledTrackAndRepeatsTheShuffledOrder) {
  build({threeTracks(0.5)});
  frames(1);
  const Names shuffled = namesOf(sound->tracks);
  // With the frame above this makes 35. Tracks start on frames 1, 6, 11, 16, 21, 26 and 31, seven
  // in all; the eighth would come on frame 36.
  frames(34);  // each track lasts five frames; the next one starts on the frame after its end
  const Names expected = {shuffled[1], shuffled[2], shuffled[0], shuffled[1], shuffled[2], shuffled[0], shuffled[1]};
  EXPECT_EQ(musicPlayed(), expected);
  EXPECT_EQ(namesOf(sound->tracks), shuffled) << "the list is shuffled once, before the first frame";
}

TEST_F(SoundTest, EachTrackFollowsOnTheFrameAfterTheLastOneEnded) {
  build({threeTracks(0.5)});
  frames(1);
  ASSERT_TRUE(sound->musicSource->isPlaying());
  // The frame that starts a track already counts towards it, so one frame and these four use up
  // the 0.5 s.
  frames(4);  // 0.5 s: the first track has just run out
  EXPECT_FALSE(sound->musicSource->isPlaying());
  EXPECT_EQ(musicPlayed().size(), 1u);
  frames(1);
  EXPECT_TRUE(sound->musicSource->isPlaying());
  EXPECT_EQ(musicPlayed().size(), 2u);
  EXPECT_EQ(sound->musicSource->clip(), sound->tracks[2]);
}

TEST_F(SoundTest, ASingleTrackPlaysOverAndOver) {
  // Three frames a track: the starts fall on frames 1, 4, 7 and 10. A playlist that normally opens
  // at index 1 has to wrap to 0 here.
  build({{clipOf("Only", 0.3)}});
  frames(12);
  EXPECT_EQ(musicPlayed(), (Names{"Only", "Only", "Only", "Only"}));
  EXPECT_EQ(sound->trackId(), 0);
}

// Every order of three tracks comes out of the shuffle equally often: a shuffle that drew from the whole
// list at every step would favour some orders by about a tenth.
TEST_F(SoundTest, ShuffleGivesEveryOrderEquallyOften) {
  build({threeTracks(0.5)});
  // Each run starts from this same order. Shuffling the previous result again would even out a
  // biased shuffle and hide it.
  const std::vector<AudioClipPtr> original = threeTracks(0.5);
  std::map<Names, int> seen;
  // 12000 runs give 2000 for each of the six orders, with 120 allowed either way. Drawing from the
  // whole list at each step would give 4/27 or 5/27 of the runs, about 1778 or 2222, well outside
  // that.
  constexpr int kRuns = 12000;
  for (int i = 0; i < kRuns; ++i) {
    sound->tracks = original;
    sound->ShuffleTracks();
    ++seen[namesOf(sound->tracks)];
  }
  // An order that never came up has no entry in the map, so the loop below could not notice it.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    SCOPED_TRACE(order[0] + order[1] + order[2]);
    EXPECT_NEAR(count, kRuns / 6, 120);
  }
}

TEST_F(SoundTest, InAGameTheNextTrackWaitsUntilPlayIsOn) {
  SoundOptions o{threeTracks(0.5)};
  o.withGame = true;
  build(o);
  frames(1);
  ASSERT_EQ(musicPlayed().size(), 1u) << "the first track starts whatever the game's state";
  // Two seconds would have been enough for four more tracks, on frames 6, 11, 16 and 21, had the
  // playlist not waited.
  frames(20);  // help panel: the track ends and silence follows
  EXPECT_FALSE(sound->musicSource->isPlaying());
  EXPECT_EQ(musicPlayed().size(), 1u);
  game->isPlaying = true;
  frames(1);
  EXPECT_EQ(musicPlayed().size(), 2u);
  // The hit pause or a pause falls in the middle of a track: it plays to its end, then waits again.
  game->isPlaying = false;
  // The second track has now played three of its five frames, so it must still be sounding
  // although play is off.
  frames(2);
  EXPECT_TRUE(sound->musicSource->isPlaying());
  frames(10);
  EXPECT_EQ(musicPlayed().size(), 2u);
  game->isPlaying = true;
  frames(1);
  EXPECT_EQ(musicPlayed().size(), 3u);
}

TEST_F(SoundTest, WithItsGameControllerGoneTheMusicCarriesOn) {
  SoundOptions o{threeTracks(0.5)};
  o.withGame = true;
  build(o);
  frames(1);
  // Play was never switched on, so a playlist that still heeded the destroyed controller would
  // stop after its first track.
  game->gameObject().destroy();
  frames(15);  // tracks of five frames: three more
  EXPECT_EQ(musicPlayed().size(), 4u);
}

TEST_F(SoundTest, VolumesComeFromTheSettingsAndEveryLaterTrackResetsTheMusicTo0_3) {
  SoundOptions o{threeTracks(0.5)};
  // The two settings differ from each other and from the fixed 0.3, so a mixed-up volume shows.
  o.musicVolume = 0.7f;
  o.soundVolume = 0.4f;
  build(o);
  frames(1);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.7f);
  EXPECT_FLOAT_EQ(musicSlider->value(), 0.7f);
  EXPECT_FLOAT_EQ(soundSlider->value(), 0.4f);
  for (AudioSource* s : sound->soundSources) EXPECT_FLOAT_EQ(s->volume(), 0.4f);

  frames(5);  // the second track
  ASSERT_EQ(musicPlayed().size(), 2u);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.3f);
  EXPECT_FLOAT_EQ(musicSlider->value(), 0.7f) << "the slider keeps showing the setting";
  EXPECT_FLOAT_EQ(io->music_volume, 0.7f);

  // Clearing here limits the search for a save to what the sliders cause, and it restarts the
  // track count, which is why the third track is counted as 1 below.
  events.clear();
  musicSlider->setValue(0.9f);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.9f);
  EXPECT_FLOAT_EQ(io->music_volume, 0.9f);
  soundSlider->setValue(0.15f);
  for (AudioSource* s : sound->soundSources) EXPECT_FLOAT_EQ(s->volume(), 0.15f);
  EXPECT_FLOAT_EQ(io->sound_volume, 0.15f);
  const std::vector<std::string> happened = kinds();
  EXPECT_TRUE(std::find(happened.begin(), happened.end(), "save") == happened.end())
      << "the volumes reach the file with the next save, not now";

  // This is frame 11, where the third track starts and the 0.9 just set by hand gives way to 0.3.
  frames(5);  // the third track: back to the fixed level
  ASSERT_EQ(musicPlayed().size(), 1u);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.3f);
}

TEST_F(SoundTest, WithoutSlidersTheSettingsStillSetTheVolumes) {
  SoundOptions o{threeTracks(0.5)};
  o.musicVolume = 0.6f;
  o.soundVolume = 0.2f;
  o.sliders = false;
  build(o);
  frames(1);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.6f);
  for (AudioSource* s : sound->soundSources) EXPECT_FLOAT_EQ(s->volume(), 0.2f);
  frames(5);
  EXPECT_FLOAT_EQ(sound->musicSource->volume(), 0.3f);
}

TEST_F(SoundTest, AnEffectGoesToTheIdleSourceWithTheLowestIndex) {
  build({threeTracks(100)});
  frames(1);
  // After two frames, 0.2 s, the short clip has ended and the long one has most of its second
  // left.
  const AudioClipPtr longOne = clipOf("long", 1.0), shortOne = clipOf("short", 0.15);
  sound->PlaySound(shortOne);  // Sfx1
  sound->PlaySound(longOne);   // Sfx2
  frames(2);                   // Sfx1 is free again, Sfx2 still busy
  sound->PlaySound(longOne);
  sound->PlaySound(longOne);
  // The third effect returns to Sfx1 although Sfx3 has not been used yet, so the sources are not
  // taken in turn. The fourth finds Sfx1 and Sfx2 busy and moves on to Sfx3.
  EXPECT_EQ(effectSources(), (Names{"Sfx1", "Sfx2", "Sfx1", "Sfx3"}));
}

TEST_F(SoundTest, WithEverySourceBusyAFurtherEffectIsDroppedAndTheOthersPlayOn) {
  build({threeTracks(100)});
  frames(1);
  const AudioClipPtr clip = clipOf("half", 0.5);
  for (int i = 0; i < 3; ++i) sound->PlaySound(clip);
  frames(2);
  sound->PlaySound(clipOf("late", 0.5));
  EXPECT_EQ(effectSources(), (Names{"Sfx1", "Sfx2", "Sfx3"}));
  for (AudioSource* s : sound->soundSources) EXPECT_TRUE(s->isPlaying());
  // The three clips reach their 0.5 s here. Had the late one taken over a source, that source
  // would play until 0.7 s and fail the check below.
  frames(3);  // the three end when they would have ended anyway
  for (AudioSource* s : sound->soundSources) EXPECT_FALSE(s->isPlaying());
  sound->PlaySound(clip);
  EXPECT_EQ(effectSources().back(), "Sfx1");
}

TEST_F(SoundTest, AnEffectLeavesTheSourcesOwnClipAlone) {
  build({threeTracks(100)});
  frames(1);
  const AudioClipPtr own = clipOf("own", 0.2);
  sound->soundSources[0]->setClip(own);
  sound->PlaySound(clipOf("effect", 0.2));
  // The source is playing while its own clip is unchanged, so the effect sounds without being
  // assigned to the source.
  EXPECT_EQ(sound->soundSources[0]->clip(), own);
  EXPECT_TRUE(sound->soundSources[0]->isPlaying());
}

TEST_F(SoundTest, ArrowShotPicksEachVariantAboutEquallyAndOneVariantAlways) {
  build({threeTracks(100)});
  frames(1);
  sound->arrowShots = {clipOf("s0", 0.01), clipOf("s1", 0.01), clipOf("s2", 0.01)};
  constexpr int kShots = 900;
  for (int i = 0; i < kShots; ++i) {
    sound->PlayArrowShot();
    // A 0.02 s frame outlasts the 0.01 s clip, so a source is free for each shot and none is
    // dropped from the count.
    frames(1, 0.02);
  }
  std::map<std::string, int> count;
  for (const auto& c : effectClips()) ++count[c];
  ASSERT_EQ(count.size(), 3u);
  for (const auto& [name, n] : count) EXPECT_NEAR(n, kShots / 3, 60) << name;
  // Each count is 0 or 1, so a sum of 3 means that the three names found are exactly these. The
  // trace names a shot by its index in the list, not by its clip.
  EXPECT_EQ(count.count("arrowShots[0]") + count.count("arrowShots[1]") + count.count("arrowShots[2]"), 3u);

  events.clear();
  sound->arrowShots = {clipOf("only", 0.01)};
  for (int i = 0; i < 20; ++i) {
    sound->PlayArrowShot();
    frames(1, 0.02);
  }
  EXPECT_EQ(effectClips(), Names(20, "arrowShots[0]"));
}

}  // namespace
}  // namespace nock::test
