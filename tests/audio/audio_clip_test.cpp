/*
 * Tests the decoding of sound files into clips and the library that loads a folder of them. Good
 * files come from the sound folder; damaged ones are made by reading such a file, changing its
 * bytes and writing the result to a temporary folder. A clip can be decoded at once or in the
 * background, and the tests hold both ways to the same samples and the same refusals. A bad file
 * throws when loaded as a clip, while the library logs it and carries on with the rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "test_clips.h"
#include "temp_dir.h"

namespace nock::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode so that no byte is translated. A file that cannot be opened
// gives an empty vector.
std::vector<char> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<char>& bytes) {
  // The stream is a temporary that closes at the end of this statement, so the bytes are written
  // out before the caller loads the file.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ClipFiles : public ::testing::Test {
 protected:
  // Must come before dir_, which is a reference to the path held in here.
  test::TempDir folder_{"nock-audio"};
  const fs::path& dir_ = folder_.path();
  const fs::path sounds_ = soundDir();
};

TEST_F(ClipFiles, DecodesAGeneratedClip) {
  const AudioClipPtr clip = AudioClip::load(sounds_ / "bowString.ogg");
  EXPECT_EQ(clip->name(), "bowString");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 44100);
  EXPECT_NEAR(clip->duration(), 0.9, 0.001);
  int loudest = 0;
  // Taken as an int before abs(), because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : clip->samples()) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 3000) << "the samples carry the sound, not silence";
}

TEST_F(ClipFiles, DecodesStereoMusic) {
  const AudioClipPtr clip = AudioClip::load(sounds_ / "music2.ogg");
  EXPECT_EQ(clip->channels(), 2);
  // A frame holds one sample for each channel, so a second of stereo at 44100 Hz has 44100 frames
  // and 88200 samples.
  EXPECT_EQ(clip->samples().size(), 2 * clip->frames());
  EXPECT_GE(clip->duration(), 60.0);
}

// A track decoded in the background has its length at once and, once decoded, exactly the samples of a
// decode done up front; the files a decode up front refuses it refuses at once too.
TEST_F(ClipFiles, ABackgroundDecodeGivesTheSameClip) {
  for (const char* name : {"music2.ogg", "bowString.ogg"}) {
    SCOPED_TRACE(name);
    const AudioClipPtr now = AudioClip::load(sounds_ / name);
    const AudioClipPtr later = AudioClip::loadInBackground(sounds_ / name);
    EXPECT_EQ(later->name(), now->name());
    EXPECT_EQ(later->frames(), now->frames());
    EXPECT_EQ(later->channels(), now->channels());
    EXPECT_EQ(later->sampleRate(), now->sampleRate());
    EXPECT_TRUE(later->samples() == now->samples()) << "samples() waits for the whole decode";
    // Asked only after samples() has waited. Before that the decode might or might not be
    // finished, and the check would depend on timing.
    EXPECT_TRUE(later->ready());
    EXPECT_EQ(later->decodeProblem(), "");
  }
  std::vector<char> cut = readBytes(sounds_ / "music1.ogg");
  // A third of the file keeps the beginning but loses the end of the stream.
  cut.resize(cut.size() / 3);
  writeBytes(dir_ / "cut.ogg", cut);
  // The error must come from this call itself and not turn up later as a decode problem.
  EXPECT_THROW(AudioClip::loadInBackground(dir_ / "cut.ogg"), AudioClipError);
  EXPECT_THROW(AudioClip::loadInBackground(dir_ / "absent.ogg"), AudioClipError);
}

// A clip let go of while it is still decoding (the game quits at once) ends its decode.
TEST_F(ClipFiles, ATrackLetGoOfWhileDecodingIsReleased) {
  for (int i = 0; i < 3; ++i) {
    AudioClipPtr clip = AudioClip::loadInBackground(sounds_ / "music3.ogg");
    EXPECT_GE(clip->duration(), 60.0) << "the length is known before the decode";
    // Drops the test's pointer, most likely in the middle of the decode. Nothing is compared
    // afterwards: the test passes if this returns without a hang or a crash.
    clip.reset();
  }
}

// The library decodes the large files (the music) in the background and the rest up front.
TEST_F(ClipFiles, TheLibraryLeavesOnlyTheMusicToTheBackground) {
  for (const char* name : {"music1.ogg", "UIButton.ogg", "wonapplause.ogg"}) fs::copy_file(sounds_ / name, dir_ / name);
  const AudioClipLibrary library = AudioClipLibrary::loadFolder(dir_, {});
  ASSERT_EQ(library.clips().size(), 3u);
  for (const AudioClipPtr& clip : library.clips()) {
    SCOPED_TRACE(clip->name());
    const bool music = clip->name() == "music1";
    // Ties the expectation to the size limit: the music file must be above it and both effects at
    // or below it.
    EXPECT_EQ(fs::file_size(dir_ / (clip->name() + ".ogg")) > AudioClipLibrary::kBackgroundBytes, music);
    // The music may or may not be finished by now, so its state is not checked.
    if (!music) {
      EXPECT_TRUE(clip->ready()) << "an effect is decoded before the library is handed over";
    }
    EXPECT_TRUE(clip->samples() == AudioClip::load(dir_ / (clip->name() + ".ogg"))->samples());
  }
}

TEST_F(ClipFiles, MissingFileIsAClearError) {
  try {
    AudioClip::load(dir_ / "nothing.ogg");
    // Reached only if load() returned. An exception of another type would pass the handler below
    // and fail the test too.
    FAIL() << "loaded a file that does not exist";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("nothing.ogg not found"), std::string::npos) << e.what();
  }
}

struct Damage {
  const char* name;
  // A plain function pointer, which the lambdas below can convert to because they capture nothing.
  // The bytes are passed by value, so each may change its copy and return it.
  std::vector<char> (*apply)(std::vector<char>);
  const char* says;
};

class DamagedFile : public ClipFiles, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsRefusedWithTheFileAndTheProblemNamed) {
  const Damage& d = GetParam();
  const fs::path file = dir_ / "hurt.ogg";
  writeBytes(file, d.apply(readBytes(sounds_ / "music1.ogg")));
  try {
    const AudioClipPtr clip = AudioClip::load(file);
    FAIL() << "accepted a damaged file, " << clip->duration() << " s long";
  } catch (const AudioClipError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("hurt.ogg"), std::string::npos) << what;
    EXPECT_NE(what.find(d.says), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFile,
    ::testing::Values(
        Damage{"Empty", [](std::vector<char>) { return std::vector<char>{}; }, "empty"},
        Damage{"Text", [](std::vector<char>) { return std::vector<char>{'h', 'e', 'l', 'l', 'o', '\n'}; },
               "not an Ogg Vorbis file"},
        Damage{"CutShort",
               [](std::vector<char> b) {
                 // Loses the last two thirds and must be reported as cut short, unlike the 3000
                 // bytes of the next case, which count as damaged.
                 b.resize(b.size() / 3);
                 return b;
               },
               "cut short"},
        Damage{"HeaderOnly",
               [](std::vector<char> b) {
                 b.resize(3000);
                 return b;
               },
               "damaged"},
        Damage{"WrongKind",
               [](std::vector<char> b) {
                 b[0] = 'R';  // no longer starts with an Ogg page
                 return b;
               },
               "not an Ogg Vorbis file"}),
    [](const auto& c) { return std::string(c.param.name); });

struct Layout {
  const char* name;
  // Counts the samples of all channels together, so 11 samples on 2 channels would be five and a
  // half frames.
  std::size_t samples;
  int channels;
  int rate;
};

class ImpossibleLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(ImpossibleLayout, IsRejected) {
  const Layout& l = GetParam();
  EXPECT_THROW(AudioClip("x", std::vector<std::int16_t>(l.samples), l.channels, l.rate), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ImpossibleLayout,
                         ::testing::Values(Layout{"NoChannels", 10, 0, 44100}, Layout{"ThreeChannels", 12, 3, 44100},
                                           Layout{"NoRate", 10, 1, 0}, Layout{"HalfAStereoFrame", 11, 2, 44100}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ClipFiles, LibraryLoadsEveryClipOfTheFolderAndLogsTheBadOnes) {
  fs::copy_file(sounds_ / "UIButton.ogg", dir_ / "UIButton.ogg");
  fs::copy_file(sounds_ / "gameOver.ogg", dir_ / "gameOver.ogg");
  writeBytes(dir_ / "broken.ogg", {'n', 'o', 'p', 'e'});
  // A file of another kind is passed over silently: the single log line expected below is for
  // broken.ogg.
  writeBytes(dir_ / "notes.txt", {'h', 'i'});
  // Declared before the library, which still writes to it when a later find() fails.
  std::vector<std::string> log;
  const AudioClipLibrary library = AudioClipLibrary::loadFolder(dir_, [&log](std::string_view l) { log.emplace_back(l); });

  ASSERT_EQ(library.clips().size(), 2u);
  // This order agrees with byte values, where a capital U comes before a small g.
  EXPECT_EQ(library.clips()[0]->name(), "UIButton");
  EXPECT_EQ(library.clips()[1]->name(), "gameOver");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("broken.ogg"), std::string::npos) << log[0];

  ASSERT_NE(library.find("gameOver"), nullptr);
  EXPECT_NEAR(library.find("gameOver")->duration(), 2.7, 0.001);
  // A failed lookup returns null and adds a log line with the name, while the successful ones
  // above add none.
  EXPECT_EQ(library.find("gameover"), nullptr) << "names are matched exactly";
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("gameover"), std::string::npos) << log[1];
}

TEST_F(ClipFiles, LibraryOfAMissingFolderIsEmptyAndSaysSo) {
  std::vector<std::string> log;
  const AudioClipLibrary library = AudioClipLibrary::loadFolder(dir_ / "absent", [&log](std::string_view l) { log.emplace_back(l); });
  // A missing folder does not throw: the caller gets a usable library without clips and one log
  // line.
  EXPECT_TRUE(library.clips().empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("absent"), std::string::npos) << log[0];
}

TEST(ClipLibrary, AddingANameAgainReplacesTheClipAndKeepsTheOrder) {
  AudioClipLibrary library;
  library.add(toneClip(1.0, "b"));
  library.add(toneClip(1.0, "a"));
  // Takes the place of the first "b", so two clips remain and find("b") gives the one that lasts
  // two seconds.
  library.add(toneClip(2.0, "b"));
  ASSERT_EQ(library.clips().size(), 2u);
  EXPECT_EQ(library.clips()[0]->name(), "a");
  EXPECT_NEAR(library.find("b")->duration(), 2.0, 1e-9);
}

}  // namespace
}  // namespace nock::test
