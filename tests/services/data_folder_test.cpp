/*
 * Checks where the data folder is placed and how files in it are written, read, replaced and
 * tidied up. The placement cases set the environment through ScopedEnv and compare paths only,
 * without touching the disk. The other tests work in a temporary folder and look at three things
 * after each step: the returned result, the bytes and number of entries on disk, and how many log
 * lines were traced.
 */
#include "platform/services/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>

#include "engine/engine.h"
#include "temp_dir.h"
#include "trace_log.h"

namespace nock {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable, while an empty string sets it to empty; the resolve cases
  // need both. The old value is copied into a string because the pointer from getenv may not
  // survive the change.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// A null xdg means the variable is unset and "" means it is set but empty. An empty explicitDir
// means no folder was asked for.
struct ResolveCase {
  const char* explicitDir;
  const char* xdg;
  const char* home;
  const char* expected;
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, PicksTheFirstGivenPlace) {
  const ResolveCase& c = GetParam();
  ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(DataFolder::resolve(c.explicitDir), std::filesystem::path(c.expected));
}

// An explicit folder is used as it stands, even a relative one, with nothing appended. Next comes
// XDG_DATA_HOME, but only if it holds an absolute path; unset, empty and relative values all fall
// through to .local/share under HOME.
INSTANTIATE_TEST_SUITE_P(
    Places, ResolveTest,
    ::testing::Values(ResolveCase{"/tmp/run1", "/xdg", "/home/p", "/tmp/run1"},
                      ResolveCase{"relative/dir", "/xdg", "/home/p", "relative/dir"},
                      ResolveCase{"", "/xdg", "/home/p", "/xdg/nock"},
                      ResolveCase{"", nullptr, "/home/p", "/home/p/.local/share/nock"},
                      ResolveCase{"", "", "/home/p", "/home/p/.local/share/nock"},
                      ResolveCase{"", "not/absolute", "/home/p", "/home/p/.local/share/nock"}));

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts files and folders directly inside dir, without descending, so a temporary file left
// behind shows up as one entry too many.
size_t entries(const std::filesystem::path& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

class DataFolderTest : public ::testing::Test {
 protected:
  Engine engine;
  test::TraceLog trace{engine};
  test::TempDir tmp;
};

TEST_F(DataFolderTest, CreatesNestedFoldersAndFindsFilesInThem) {
  // Neither "a" nor "nock" exists yet, so create has to make both levels.
  DataFolder folder(tmp.path() / "a" / "nock");
  EXPECT_FALSE(folder.exists());
  ASSERT_TRUE(folder.create());
  EXPECT_TRUE(folder.exists());
  EXPECT_TRUE(folder.create());  // already there is fine
  EXPECT_FALSE(folder.exists("gameData.dat"));
  { folder.openForWrite("gameData.dat") << "record"; }
  EXPECT_TRUE(folder.exists("gameData.dat"));
  std::string text;
  folder.openForRead("gameData.dat") >> text;
  EXPECT_EQ(text, "record");
  EXPECT_EQ(folder.file("gameData.dat"), tmp.path() / "a" / "nock" / "gameData.dat");
}

TEST_F(DataFolderTest, CreateReportsAFileInTheWay) {
  { std::ofstream(tmp.path() / "nock") << "x"; }
  DataFolder folder(tmp.path() / "nock");
  EXPECT_FALSE(folder.create());
  EXPECT_EQ(trace.lines("log").size(), 1u);
}

TEST_F(DataFolderTest, ReplaceSwapsInTheWholeFileAndLeavesNothingBehind) {
  DataFolder folder(tmp.path());
  // The length is given because the text starts with a zero byte, where a plain literal would end.
  // It is 3 bytes plus the 7 of " record".
  const std::string binary("\x00\x01\xff record", 10);
  // Longer than what follows, so writing over it without cutting it short would leave a tail for
  // the next check to find.
  ASSERT_TRUE(folder.replace("gameData.dat", "old contents that are longer"));
  ASSERT_TRUE(folder.replace("gameData.dat", binary));
  EXPECT_EQ(readBytes(folder.file("gameData.dat")), binary);
  EXPECT_EQ(entries(tmp.path()), 1u);
  ASSERT_TRUE(folder.replace("gameData.dat", ""));
  EXPECT_EQ(readBytes(folder.file("gameData.dat")), "");
}

// A save that cannot complete says so and leaves what was there alone.
TEST_F(DataFolderTest, AFailedReplaceKeepsTheOldFile) {
  DataFolder folder(tmp.path());
  // A folder with something in it stands under the file's name, so the new contents cannot be
  // moved into place.
  std::filesystem::create_directory(folder.file("gameData.dat"));
  { std::ofstream(folder.file("gameData.dat") / "inside") << "kept"; }
  EXPECT_FALSE(folder.replace("gameData.dat", "new"));
  EXPECT_EQ(readBytes(folder.file("gameData.dat") / "inside"), "kept");
  // The half-finished new file must be gone as well, leaving just the folder.
  EXPECT_EQ(entries(tmp.path()), 1u);
  EXPECT_EQ(trace.lines("log").size(), 1u);

  // Replace does not create a missing data folder; it fails and logs.
  DataFolder missing(tmp.path() / "gone");
  EXPECT_FALSE(missing.replace("gameData.dat", "new"));
  EXPECT_EQ(trace.lines("log").size(), 2u);
}


// The whole file's bytes, or whether it is missing or could not be read.
TEST_F(DataFolderTest, ReadTellsAMissingFileFromOneThatCannotBeRead) {
  DataFolder folder(tmp.path());
  const std::string binary("\x00\x01\xff record", 10);
  ASSERT_TRUE(folder.replace("gameData.dat", binary));
  std::string bytes, error;
  EXPECT_EQ(folder.read("gameData.dat", bytes, error), DataFolder::ReadStatus::Ok);
  EXPECT_EQ(bytes, binary);
  EXPECT_EQ(folder.read("absent.dat", bytes, error), DataFolder::ReadStatus::Missing);
  // A folder under the name exists but has no bytes to read, which must count as Failed and not as
  // Missing.
  std::filesystem::create_directory(folder.file("folder.dat"));
  EXPECT_EQ(folder.read("folder.dat", bytes, error), DataFolder::ReadStatus::Failed);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(trace.lines("log").empty()) << "the caller says why, in its own terms";
}

// What killed saves left beside a file goes; files of other names, and folders, stay.
TEST_F(DataFolderTest, RemoveLeftoversTakesOnlyTheNewFilesOfThatName) {
  DataFolder folder(tmp.path());
  ASSERT_TRUE(folder.replace("gameData.dat", "record"));
  for (const char* n : {"gameData.dat.new-abc123", "gameData.dat.new-ZZZZZZ"}) std::ofstream(folder.file(n)) << "x";
  // Each differs in one way: seven characters after "new-" instead of six, another file's name, or
  // "old" instead of "new".
  for (const char* n : {"gameData.dat.new-abc1234", "other.dat.new-abc123", "gameData.dat.old-abc123"})
    std::ofstream(folder.file(n)) << "x";
  // "folder" has six letters, so the name does fit the pattern and only its being a folder keeps
  // it.
  std::filesystem::create_directory(folder.file("gameData.dat.new-folder"));
  EXPECT_EQ(folder.removeLeftovers("gameData.dat"), 2);
  // The record, the three near misses and the folder remain.
  EXPECT_EQ(entries(tmp.path()), 5u);
  EXPECT_EQ(readBytes(folder.file("gameData.dat")), "record");
  EXPECT_EQ(folder.removeLeftovers("gameData.dat"), 0);
  EXPECT_EQ(DataFolder(tmp.path() / "gone").removeLeftovers("gameData.dat"), 0);
}

}  // namespace
}  // namespace nock
