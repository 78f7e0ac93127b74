/*
 * Runs the IO component against real files in a temporary folder and checks what it loads, writes,
 * logs and traces. Creating an IO loads the data file or writes the defaults; Save then hands its
 * record to a background writer, so a test calls Flush before it reads the file. The fixture
 * collects the engine's log and save events, which show failures that IO itself survives by
 * running on the values in memory. The first IO of a run stays in IO::data, so tests that go
 * through several files remove it in between.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/background_writer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/DataFileRecord.h"
#include "flow/IO.h"
#include "platform/services/app_services.h"
#include "record_bytes.h"
#include "temp_dir.h"

namespace nock {
namespace {

namespace fs = std::filesystem;

// Each test plays in a fresh data folder of its own, with a fresh engine, and hears the engine's trace.
class IOTest : public ::testing::Test {
 protected:
  // The folder has to be set before a test creates an IO, because creation already loads from it.
  // tmp_ is declared before folder_ since folder_ is initialised from its path.
  IOTest() : tmp_("nock-io"), folder_(tmp_.path()) {
    useFolder(folder_);
    engine_.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view) {
      if (ev == "log") logs_.emplace_back(primary);
      if (ev == "save") saves_.emplace_back(primary);
    });
  }
  static void useFolder(const fs::path& dir) {
    ServiceSettings s;
    s.dataDir = dir;
    s.headless = true;
    AppServices::configure(s);
  }

  fs::path file() const { return folder_ / "gameData.dat"; }
  void writeFile(const std::string& bytes) const {
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the next line creates an IO.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string readFile() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static IO& createIO(const char* name = "IO") { return GameObject::create(name).addComponent<IO>(); }
  static DataFile valuesOf(const IO& io) {
    return {io.sensivity, io.music_volume, io.sound_volume, io.bs_arcade, io.bs_time, io.bs_distance};
  }

  Engine engine_;
  test::TempDir tmp_;
  fs::path folder_;
  std::vector<std::string> logs_;
  std::vector<std::string> saves_;
};

TEST_F(IOTest, FirstRunWritesTheDefaultsQuietly) {
  IO& io = createIO();
  EXPECT_EQ(valuesOf(io), DataFile{});
  // Read without a Flush: the first-run write has to be complete when creation returns, unlike a
  // later Save.
  EXPECT_EQ(readFile(), test::defaultFileBytes());
  EXPECT_TRUE(logs_.empty());
  ASSERT_EQ(saves_.size(), 1u);
  EXPECT_EQ(saves_[0], file().string());
  EXPECT_EQ(IO::FilePath(), file());
}

TEST_F(IOTest, LoadsTheStoredRecordsAndSavesThemBackUnchanged) {
  // bs_arcade 250 (0xFA), bs_distance 17.5 (0x418C0000), the rest at their defaults.
  const std::string stored =
      test::dataFileBytes({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F,  //
                           0xFA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8C, 0x41});
  writeFile(stored);
  IO& io = createIO();
  EXPECT_EQ(io.bs_arcade, 250);
  EXPECT_EQ(io.bs_distance, 17.5f);
  EXPECT_EQ(valuesOf(io), (DataFile{1, 1, 1, 250, 0, 17.5f}));
  EXPECT_TRUE(saves_.empty()) << "a sound file is only read";
  io.Save();
  ASSERT_TRUE(io.Flush());
  EXPECT_EQ(readFile(), stored);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(IOTest, SavedValuesComeBackOnLoad) {
  IO& io = createIO();
  io.sensivity = 1.75f;
  io.music_volume = 0.2f;
  io.sound_volume = 0.6f;
  io.bs_arcade = 812;
  io.bs_time = 5;
  io.bs_distance = 42.9f;
  io.Save();
  ASSERT_TRUE(io.Flush());
  EXPECT_EQ(saves_.back(), file().string());
  io.sensivity = io.music_volume = io.sound_volume = io.bs_distance = -1;
  io.bs_arcade = io.bs_time = -1;
  io.Load();
  EXPECT_EQ(valuesOf(io), (DataFile{1.75f, 0.2f, 0.6f, 812, 5, 42.9f}));
  EXPECT_TRUE(logs_.empty());
}

// A save is traced at once and leaves the disk to the background writer: while the writer is held the file
// is untouched, and of the saves queued meanwhile the last one is what the file ends up holding. Loading
// reads what was saved.
TEST_F(IOTest, ASaveLeavesTheDiskToTheWriterAndTheLastOneWins) {
  IO& io = createIO();
  const std::string before = readFile();
  saves_.clear();
  std::promise<void> entered, release;
  // The job blocks the writer until release is set. It refers to both promises on this stack, so
  // the checks before the release are EXPECT: an ASSERT that failed would leave the function while
  // the job still uses them.
  BackgroundWriter::shared().post({}, [&] {
    entered.set_value();
    release.get_future().wait();
    return std::string();
  });
  // Waits until the writer is inside the job, so the saves below are queued behind it.
  entered.get_future().wait();
  for (int record : {10, 20, 30}) {
    io.bs_arcade = record;
    io.Save();
  }
  EXPECT_EQ(saves_.size(), 3u) << "every save is traced when the game makes it";
  EXPECT_EQ(readFile(), before) << "the writer is held: nothing is written yet";
  // Must come before Flush, which would otherwise wait for a writer that is itself waiting for the
  // release.
  release.set_value();
  ASSERT_TRUE(io.Flush());
  DataFileReadResult r = decodeDataFile(readFile());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.values.bs_arcade, 30);
  io.bs_arcade = 40;
  io.Save();
  // Load runs with no Flush before it, so only the queued 40 is right: 30 would mean the old file
  // was read, and -1 that nothing was.
  io.bs_arcade = -1;
  io.Load();
  EXPECT_EQ(io.bs_arcade, 40) << "a load right after a save reads it";
  EXPECT_TRUE(logs_.empty());
}

TEST_F(IOTest, ClearResetsTheFileAndTheValues) {
  writeFile(encodeDataFile({0.5f, 0.5f, 0.5f, 99, 9, 9.5f}));
  IO& io = createIO();
  ASSERT_EQ(io.bs_arcade, 99);
  io.Clear();
  EXPECT_EQ(valuesOf(io), DataFile{});
  EXPECT_EQ(readFile(), test::defaultFileBytes());
  EXPECT_TRUE(logs_.empty());
}

struct BadFile {
  const char* name;
  std::string bytes;
};

std::vector<BadFile> badFiles() {
  std::vector<BadFile> out;
  out.push_back({"empty", ""});
  std::mt19937 rng(77);
  std::string noise(96, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  out.push_back({"random bytes", noise});
  const std::string played = encodeDataFile({0.5f, 0.25f, 0.75f, 250, 3, 17.5f});
  // Cut inside the header, the library name, the class name, the member names, the types, the values, and
  // right before the message end.
  for (size_t n : {size_t{1}, size_t{9}, size_t{40}, size_t{97}, size_t{120}, size_t{180}, played.size() - 8,
                   played.size() - 1}) {
    // A cut at or past the end would leave the record whole, so the fixed positions are checked
    // against its size. Taking 8 bytes off leaves one byte of bs_time: gone are its other three,
    // the four of bs_distance and the closing byte.
    EXPECT_LT(n, played.size());
    out.push_back({"truncated", played.substr(0, n)});
  }
  std::string otherClass = played;
  // The replacement also has 11 characters, so the length byte stays right and just the name is
  // wrong.
  otherClass.replace(otherClass.find("IO+DataFile"), 11, "IO+DataFilf");
  out.push_back({"another class name", otherClass});
  std::string otherRecord = played;
  // Six bytes back from the name: one length byte, four bytes of object id, then the type.
  otherRecord[otherRecord.find("IO+DataFile") - 6] = 0x04;  // the class record's type byte
  out.push_back({"another record type", otherRecord});
  std::string missing = played;
  missing.replace(missing.find("bs_time"), 7, "bs_tim_");
  out.push_back({"a missing member", missing});
  return out;
}

TEST_F(IOTest, ADamagedFileIsReplacedWithTheDefaultsAndLoggedOnce) {
  for (const BadFile& c : badFiles()) {
    SCOPED_TRACE(std::string(c.name) + " (" + std::to_string(c.bytes.size()) + " bytes)");
    writeFile(c.bytes);
    logs_.clear();
    IO& io = createIO();
    EXPECT_EQ(valuesOf(io), DataFile{});
    EXPECT_EQ(readFile(), test::defaultFileBytes());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(file().string()), std::string::npos) << logs_[0];
    // Destroying only marks the object and the frame removes it. Without both, IO::data would
    // still hold this instance and the next one would be a copy that removes itself.
    io.gameObject().destroy();
    engine_.frame(0.02);
  }
}

TEST_F(IOTest, ADataFolderThatCannotBeWrittenKeepsTheGameRunning) {
  // A plain file where a folder should be: nothing can be created below it, not even by an administrator.
  std::ofstream(folder_ / "blocked") << "x";
  useFolder(folder_ / "blocked" / "data");
  IO& io = createIO();
  EXPECT_EQ(valuesOf(io), DataFile{});
  EXPECT_EQ(logs_.size(), 1u) << "the failed first-run write";
  // The first-run write is traced only once it has worked, whereas the Save below is traced when
  // it is asked for.
  EXPECT_TRUE(saves_.empty());

  io.music_volume = 0.3f;
  io.bs_arcade = 40;
  logs_.clear();
  io.Save();
  // Flush waits for the queued write and returns whether it worked, and the log line is there by
  // the time it returns.
  EXPECT_FALSE(io.Flush());
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_EQ(saves_.size(), 1u) << "the save is traced when the game makes it; its failure is the log line";
  EXPECT_EQ(io.music_volume, 0.3f);
  EXPECT_EQ(io.bs_arcade, 40);
}

TEST_F(IOTest, AFileThatCanNeitherBeReadNorReplacedLeavesTheDefaultsInMemory) {
  fs::create_directory(file());  // a folder in the data file's place
  IO& io = createIO();
  EXPECT_EQ(valuesOf(io), DataFile{});
  EXPECT_EQ(logs_.size(), 2u) << "the read and the failed rewrite each say why";
  EXPECT_TRUE(saves_.empty());
  io.Save();
  EXPECT_FALSE(io.Flush());
}

TEST_F(IOTest, AFailedSaveLeavesTheOldFileWhole) {
  IO& io = createIO();
  io.bs_arcade = 30;
  io.Save();
  ASSERT_TRUE(io.Flush());
  const std::string before = readFile();
  // A disk that fills up halfway through the write: no file may grow past 64 bytes.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The limit covers
  // the whole process, the writer's thread included.
  small.rlim_cur = 64;
  // Going over the limit sends SIGXFSZ, which ends the process by default; with it ignored the
  // write just fails. It is ignored before the limit drops and restored after the limit is back.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  io.bs_arcade = 31;
  io.Save();
  // The write must happen under the limit, so Flush comes before the limit is raised. Its result
  // is kept and checked later, as an ASSERT failing here would leave the limit in force for the
  // tests that follow.
  const bool saved = io.Flush();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_EQ(readFile(), before);
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path(), file()) << "no temporary file is left behind";
  EXPECT_EQ(io.bs_arcade, 31);
}

TEST_F(IOTest, TheFirstInstanceServesTheRunAndLaterOnesRemoveThemselves) {
  writeFile(encodeDataFile({1.5f, 0.5f, 0.5f, 120, 0, 3.5f}));
  IO& first = createIO("IO");
  ASSERT_TRUE(IO::data);
  EXPECT_EQ(IO::data.get(), &first);
  EXPECT_TRUE(first.gameObject().survivesLoads());
  first.music_volume = 0.1f;  // changed, not yet saved

  IO& second = createIO("IO copy");
  // The copy shows the file's 0.5 for music_volume while the first keeps its unsaved 0.1, so
  // loading a copy must not write into the serving instance.
  EXPECT_EQ(valuesOf(second), (DataFile{1.5f, 0.5f, 0.5f, 120, 0, 3.5f})) << "every copy loads";
  EXPECT_EQ(IO::data.get(), &first);
  EXPECT_TRUE(second.gameObject().destroyPending());
  // Carries out the pending removal; second must not be used after this.
  engine_.frame(0.02);
  EXPECT_EQ(GameObject::find("IO copy"), nullptr);
  EXPECT_EQ(IO::data.get(), &first);
  EXPECT_EQ(first.music_volume, 0.1f);
  EXPECT_EQ(first.bs_arcade, 120);

  // Only the instance that serves the run saves at the end.
  saves_.clear();
  engine_.runQuitHandlers();
  EXPECT_EQ(saves_.size(), 1u);
}

TEST_F(IOTest, TheServingInstanceOutlivesSceneLoads) {
  engine_.registerScene("menu", [] { createIO("IO"); });
  // Both scenes bring an IO of their own, so the second load makes a copy beside the one that
  // survived it.
  engine_.registerScene("1_Arcade", [] { createIO("IO"); });
  ASSERT_TRUE(engine_.loadSceneNow("menu"));
  IO* first = IO::data.get();
  ASSERT_NE(first, nullptr);
  // Not saved, so finding 8.5 later proves that the instance itself lived on and was not loaded
  // again.
  first->bs_distance = 8.5f;
  ASSERT_TRUE(engine_.loadSceneNow("1_Arcade"));
  engine_.frame(0.02);
  EXPECT_EQ(IO::data.get(), first);
  EXPECT_EQ(IO::data->bs_distance, 8.5f);
  int instances = 0;
  for (const auto& o : engine_.objects())
    if (o->getComponent<IO>() && !o->destroyPending()) ++instances;
  EXPECT_EQ(instances, 1);
}

TEST_F(IOTest, QuittingSavesValuesChangedWithoutASave) {
  IO& io = createIO();
  io.music_volume = 0.35f;
  io.bs_distance = 21.3f;
  // Killed here, the file would still hold the defaults.
  EXPECT_EQ(readFile(), test::defaultFileBytes());
  engine_.runQuitHandlers();
  // Read without a Flush: the quit handlers must not return before the values are in the file.
  DataFileReadResult r = decodeDataFile(readFile());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.values, (DataFile{1, 0.35f, 1, 0, 0, 21.3f}));
}

TEST_F(IOTest, ARemovedInstanceDoesNotSaveAtQuit) {
  IO& io = createIO();
  io.bs_arcade = 5;
  io.gameObject().destroy();
  engine_.frame(0.02);
  ASSERT_FALSE(IO::data);
  saves_.clear();
  engine_.runQuitHandlers();
  EXPECT_TRUE(saves_.empty());
  EXPECT_EQ(readFile(), test::defaultFileBytes());
}


// A value no setting can hold, from a damaged or hand-edited file, is replaced by its default with one log
// line naming it; the sound values around it are kept. (A sensitivity of NaN would make no shot land.)
TEST_F(IOTest, SettingsOutOfRangeAreReplacedByTheirDefaultsWithOneLine) {
  // NaN compares false with everything, so a range test that looks only for values below or above
  // the limits would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A bad value goes to its default, not to the nearest end: sound_volume -0.5 becomes 1 and not
  // 0. Several bad values share one log line.
  struct Case {
    const char* name;
    DataFile stored, loaded;
    const char* named;  // what the log line names; empty: no line
  };
  const Case cases[] = {
      {"a sound file", {1.5f, 0.2f, 0.8f, 40, 2, 12.5f}, {1.5f, 0.2f, 0.8f, 40, 2, 12.5f}, ""},
      {"the sliders' ends", {0.5f, 0.f, 1.f, 0, 0, 0.f}, {0.5f, 0.f, 1.f, 0, 0, 0.f}, ""},
      {"NaN sensitivity", {nan, 0.2f, 0.8f, 40, 2, 12.5f}, {1.f, 0.2f, 0.8f, 40, 2, 12.5f}, "sensivity nan"},
      {"a sensitivity too small", {0.f, 0.2f, 0.8f, 40, 2, 12.5f}, {1.f, 0.2f, 0.8f, 40, 2, 12.5f}, "sensivity 0"},
      {"a sensitivity too large", {2.5f, 0.2f, 0.8f, 40, 2, 12.5f}, {1.f, 0.2f, 0.8f, 40, 2, 12.5f}, "sensivity 2.5"},
      {"volumes past the ends", {1.5f, 3.f, -0.5f, 40, 2, 12.5f}, {1.5f, 1.f, 1.f, 40, 2, 12.5f},
       "music_volume 3, sound_volume -0.5"},
      {"negative records", {1.5f, 0.2f, 0.8f, -7, -1, -2.f}, {1.5f, 0.2f, 0.8f, 0, 0, 0.f},
       "bs_arcade -7, bs_time -1, bs_distance -2"},
      {"an infinite distance", {1.5f, 0.2f, 0.8f, 40, 2, inf}, {1.5f, 0.2f, 0.8f, 40, 2, 0.f}, "bs_distance inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(encodeDataFile(c.stored));
    logs_.clear();
    IO& io = createIO();
    EXPECT_EQ(valuesOf(io), c.loaded);
    if (*c.named) {
      ASSERT_EQ(logs_.size(), 1u);
      EXPECT_NE(logs_[0].find(c.named), std::string::npos) << logs_[0];
      EXPECT_NE(logs_[0].find(file().string()), std::string::npos) << logs_[0];
    } else {
      EXPECT_TRUE(logs_.empty());
    }
    io.gameObject().destroy();
    engine_.frame(0.02);
  }
}

// A save killed between writing its new file and renaming it leaves that file beside the data file; the
// run's first IO removes every such leftover, and only those.
TEST_F(IOTest, LeftoversOfKilledSavesAreRemovedAtStart) {
  writeFile(encodeDataFile({1.5f, 0.5f, 0.5f, 120, 0, 3.5f}));
  const std::vector<std::string> leftovers = {"gameData.dat.new-a1B2c3", "gameData.dat.new-XXXXXX",
                                              "gameData.dat.new-000000"};
  // Near misses: short has five characters where the leftovers have six, and notes.new-a1B2c3 has
  // the right ending after another file's name.
  const std::vector<std::string> kept = {"gameData.dat.new-short", "gameData.dat.bak", "prefs.db",
                                         "notes.new-a1B2c3"};
  for (const auto& n : leftovers) std::ofstream(folder_ / n) << "half a record";
  for (const auto& n : kept) std::ofstream(folder_ / n) << "keep";
  IO& io = createIO();
  EXPECT_EQ(io.bs_arcade, 120);
  for (const auto& n : leftovers) EXPECT_FALSE(fs::exists(folder_ / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(folder_ / n)) << n;
  EXPECT_TRUE(logs_.empty());
}

}  // namespace
}  // namespace nock
