// A child saves the data file and writes the preference store in a loop and is killed outright at random
// moments, many times over. The saves are written by the background writer, which tells the parent each
// round it has finished. After every kill the data file holds a whole record, never a torn one, and at least
// the last one the writer finished; the store passes its integrity check and holds at least the last
// finished write; and once the game starts again no half-written save is left beside the data file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "engine/background_writer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/DataFileRecord.h"
#include "flow/IO.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/app_services.h"
#include "temp_dir.h"

namespace nock {
namespace {

namespace fs = std::filesystem;

void useFolder(const fs::path& dir) {
  ServiceSettings s;
  s.dataDir = dir;
  s.headless = true;
  AppServices::configure(s);
}

constexpr int kReadyFd = 3;

// The child: the game's own save path, as fast as it goes. Record n holds n in every record field, so a
// record mixed from two saves cannot pass for either. After each round the writer sends n to the parent
// once it has written that round; the loop runs at most a few rounds ahead of the writer.
[[noreturn]] void saveLoop(const fs::path& dir) {
  Engine engine;
  useFolder(dir);
  PlayerPrefs::open(dir);
  IO& io = GameObject::create("IO").addComponent<IO>();
  // Tells the parent that the saves begin, so its kill lands among them rather than in the start-up.
  if (::write(kReadyFd, "r", 1) != 1) _exit(3);
  std::atomic<int> written{io.bs_arcade};
  for (int n = io.bs_arcade + 1;; ++n) {
    io.bs_arcade = io.bs_time = n;
    io.bs_distance = static_cast<float>(n);
    io.Save();
    PlayerPrefs::setInt("Saves", n);
    BackgroundWriter::shared().post({}, [n, &written] {
      if (::write(kReadyFd, &n, sizeof n) != sizeof n) _exit(4);
      written = n;
      return std::string();
    });
    while (n - written.load() > 4) std::this_thread::yield();
  }
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int leftovers(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("gameData.dat.new-")) ++n;
  return n;
}

// The store's integrity check, and its "Saves" entry (-1 when there is none).
int checkedSaves(const fs::path& file, std::string& integrity) {
  sqlite3* db = nullptr;
  int saves = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Saves'", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) saves = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  } else {
    integrity = sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return saves;
}

const char* gSelf = nullptr;

TEST(SaveKill, EveryKillLeavesTheOldOrTheNewRecordAndNoTempFile) {
  test::TempDir dir;
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  int lastRecord = 0, lastSaves = -1, killedMidSave = 0, finishedRounds = 0;
  constexpr int kKills = 150;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(ready[0]);
      if (dup2(ready[1], kReadyFd) < 0) _exit(126);
      execl(gSelf, gSelf, "--save-loop", dir.path().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    if (started) usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    // The last round the writer finished before the kill.
    int written = -1;
    for (int n = 0; read(ready[0], &n, sizeof n) == sizeof n;) written = n;
    close(ready[0]);

    const fs::path file = dir.path() / "gameData.dat";
    if (written >= 0) {
      ASSERT_TRUE(fs::exists(file) && fs::exists(dir.path() / "prefs.db"));
    }
    if (fs::exists(file)) {
      const DataFileReadResult r = decodeDataFile(readBytes(file));
      ASSERT_TRUE(r.ok()) << r.error;
      ASSERT_EQ(r.values.bs_time, r.values.bs_arcade) << "a record mixed from two saves";
      ASSERT_EQ(r.values.bs_distance, static_cast<float>(r.values.bs_arcade));
      ASSERT_GE(r.values.bs_arcade, lastRecord) << "a save went back in time";
      ASSERT_GE(r.values.bs_arcade, written) << "a save the writer had finished was lost";
      lastRecord = r.values.bs_arcade;
    }
    if (fs::exists(dir.path() / "prefs.db")) {
      std::string integrity;
      const int saves = checkedSaves(dir.path() / "prefs.db", integrity);
      ASSERT_EQ(integrity, "ok");
      ASSERT_GE(saves, lastSaves) << "a committed write was lost";
      ASSERT_GE(saves, written) << "a write the writer had finished was lost";
      lastSaves = saves;
    }

    finishedRounds += written >= 0;
    // The game starts again: what the kill left half written goes.
    killedMidSave += leftovers(dir.path()) > 0;
    {
      Engine engine;
      useFolder(dir.path());
      IO& io = GameObject::create("IO").addComponent<IO>();
      EXPECT_EQ(io.bs_arcade, lastRecord);
      EXPECT_EQ(leftovers(dir.path()), 0);
      io.gameObject().destroy();
      engine.frame(0.02);
    }
  }
  EXPECT_GT(lastRecord, 0) << "the child never got to save";
  EXPECT_GT(finishedRounds, 0) << "no kill came after a finished round";
  std::printf("%d kills, %d of them in the middle of a save; last record %d\n", kKills, killedMidSave, lastRecord);
}

}  // namespace
}  // namespace nock

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--save-loop") == 0) nock::saveLoop(argv[2]);
  nock::gSelf = "/proc/self/exe";
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
