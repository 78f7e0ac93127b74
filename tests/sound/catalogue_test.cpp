/*
 * Checks that the sound controller's operations and the game's events end in the right clips. One
 * table ties an operation's name to the field holding its clip, and it drives two tests: one on
 * the fixture's controller with made-up clips, one on the scene's controller with the generated
 * sounds. The remaining tests play a real range, a shot in one and the ends of a level in the
 * other, while a listener on the engine's trace collects the names of the clips started.
 */
#include <string>
#include <vector>

#include "../camera/arcade_fixture.h"
#include "scenes/RangeSound.h"
#include "sound_fixture.h"

namespace nock::test {
namespace {

using Names = std::vector<std::string>;

// The pointer to member lets one loop fill, play and inspect the same field on whichever
// controller is at hand, as in sound->*e.clip.
struct Entry {
  const char* operation;
  const char* field;
  AudioClipPtr SoundController::*clip;
};
// The field's spelling doubles as the expected clip name. The first test names its clips that way
// itself; the second requires the generated clips to carry those names.
const Entry kCatalogue[] = {
    {"PlayUIButton", "UIButton", &SoundController::UIButton},
    {"PlayArrowHitTarget", "arrowHitTarget", &SoundController::arrowHitTarget},
    {"PlayArrowHitPole", "arrowHitPole", &SoundController::arrowHitPole},
    {"PlayArrowHitGround", "arrowHitGround", &SoundController::arrowHitGround},
    {"PlayHitTarget", "hitTarget", &SoundController::hitTarget},
    {"PlayHitBullsEye", "hitBullsEye", &SoundController::hitBullsEye},
    {"PlayApplauseSound", "applausesound", &SoundController::applausesound},
    {"PlayBonusOpen", "bonusOpen", &SoundController::bonusOpen},
    {"PlayNewRecord", "newRecord", &SoundController::newRecord},
    {"PlayGameOver", "gameOver", &SoundController::gameOver},
    {"PlayWonApplauseSound", "wonapplause", &SoundController::wonapplause},
    {"PlayErrorSound", "error_sound", &SoundController::error_sound},
    {"PlayRewardSound", "reward_sound", &SoundController::reward_sound},
};

// Reached by name, as the interface's buttons reach them, each operation plays its own clip, and so does
// PlaySound with that clip.
TEST_F(SoundTest, EveryCatalogueOperationPlaysItsOwnClip) {
  // The 100-second track keeps the playlist from moving on during the test. Two effect sources are
  // needed because each round starts two clips with no frame between them.
  build({{clipOf("track", 100)}, 2});
  frames(1);
  // At 0.05 s a clip ends within the 0.1 s frame that closes a round, so both sources are idle
  // again for the next one.
  for (const Entry& e : kCatalogue) sound->*e.clip = clipOf(e.field, 0.05);
  sound->bowString = clipOf("bowString", 0.05);
  for (const Entry& e : kCatalogue) {
    SCOPED_TRACE(e.operation);
    events.clear();
    ASSERT_TRUE(sound->call(e.operation));
    sound->PlaySound(sound->*e.clip);
    EXPECT_EQ(effectClips(), (Names{e.field, e.field}));
    EXPECT_EQ(sound->soundSources[0]->isPlaying(), true);
    frames(1);
  }
  events.clear();
  sound->PlaySound(sound->bowString);
  EXPECT_EQ(effectClips(), Names{"bowString"});
}

// The scene's controller over the sounds the build generates: every field holds a clip that sounds.
TEST(SoundCatalogue, TheScenesControllerHasAClipForEveryEffectAndTrack) {
  ArcadeSettings settings(true);
  Engine engine;
  AudioSystem audio(engine, true, NOCK_SOUND_DIR);
  engine.beginBatch();
  SoundController& sound = buildSoundController();
  engine.endBatch();
  // No frame has run at this point, so the checks see the controller as it was built, before the
  // playlist is shuffled or started.
  ASSERT_EQ(sound.soundSources.size(), static_cast<size_t>(kEffectSources));
  ASSERT_NE(sound.musicSource, nullptr);
  ASSERT_EQ(sound.tracks.size(), 3u);
  for (const AudioClipPtr& t : sound.tracks) {
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->duration(), 30.0) << t->name();
  }
  ASSERT_EQ(sound.arrowShots.size(), 3u);
  for (const AudioClipPtr& s : sound.arrowShots) ASSERT_NE(s, nullptr);
  ASSERT_NE(sound.bowString, nullptr);
  for (const Entry& e : kCatalogue) {
    SCOPED_TRACE(e.field);
    const AudioClipPtr& clip = sound.*e.clip;
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), e.field);
    // The lower bound of 40 ms rules out a clip that exists under the right name but is empty or
    // nearly so.
    EXPECT_GT(clip->duration(), 0.04);
  }
}

// The listener captures this, so a log must stay where it was constructed, and the engine must
// outlive it because the destructor removes the listener. Declaring the log after the range gives
// that order.
struct SoundLog {
  explicit SoundLog(Engine& e) : engine(e) {
    id = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view) {
      if (ev == "sound") clips.emplace_back(primary);
    });
  }
  ~SoundLog() { engine.trace().removeListener(id); }
  Engine& engine;
  int id = 0;
  Names clips;
};

// What a player hears of one shot into the yellow: the string drawn, the release, the arrow striking the
// target, the bull's-eye and the applause.
TEST(SoundCatalogue, AYellowHitSoundsFromTheDrawToTheApplause) {
  ArcadeRange r;
  r.frames(2);
  // Listening starts after the first two frames, so the five clips counted below all come from the
  // shot.
  SoundLog log(r.engine);
  r.input.injectPointerDown(ArcadeRange::pixels(0.5f, 0.5f));
  r.frames(1);
  r.input.injectPointerMove(ArcadeRange::pixels(0.5f, 0.6f));
  // Holds the drag until the bow is at full power; the limit of 120 frames keeps the test from
  // hanging if that is never reached.
  for (int i = 0; i < 120 && r.shooter().power < Shooter::maxPowerX; ++i) r.frames(1);
  r.input.injectPointerUp(ArcadeRange::pixels(0.5f, 0.6f));
  r.frames(90);
  ASSERT_EQ(log.clips.size(), 5u);
  EXPECT_EQ(log.clips[0], "bowString");
  // The release sound is one of several variants picked at random, so the test compares just the
  // prefix: rfind from position 0 can match nowhere else.
  EXPECT_EQ(log.clips[1].rfind("arrowShots[", 0), 0u) << log.clips[1];
  EXPECT_EQ((Names{log.clips.begin() + 2, log.clips.end()}), (Names{"arrowHitTarget", "hitBullsEye", "applausesound"}));
}

// The end of a story level: applause for a completed level, the game-over sound for a failed one.
TEST(SoundCatalogue, TheEndsOfALevelSoundTheirOwnClips) {
  struct Case {
    const char* what;
    void (GameController::*end)();
    const char* clip;
  } cases[] = {{"complete", &GameController::Level_Complete, "wonapplause"},
               {"fail", &GameController::Level_Fail, "gameOver"},
               {"time or distance over", &GameController::Complete, "gameOver"}};
  // Each ending gets a range of its own, since a level that has ended could not show the next
  // ending from a fresh state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArcadeRange r;
    r.frames(2);
    SoundLog log(r.engine);
    (r.gc().*c.end)();
    // Comparing the whole list also catches a second sound started by the same call.
    EXPECT_EQ(log.clips, Names{c.clip});
  }
}

}  // namespace
}  // namespace nock::test
