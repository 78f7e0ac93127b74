#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <future>
#include <fstream>
#include <iterator>

#include "engine/background_writer.h"
#include "engine/engine.h"
#include "temp_dir.h"
#include "trace_log.h"

namespace nock {
namespace {

using test::TempDir;
using test::TraceLog;

std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> open() { return PreferenceStore::open(dir.path()); }
  std::filesystem::path file() const { return dir.path() / PreferenceStore::kFileName; }

  Engine engine;
  TraceLog trace{engine};
  TempDir dir;
};

TEST_F(PreferenceStoreTest, MissingKeysReadAsDefaults) {
  auto store = open();
  EXPECT_EQ(store->getInt("TotalCoins"), 0);
  EXPECT_EQ(store->getFloat("BestDistance"), 0.f);
  EXPECT_EQ(store->getString("PlayerName"), "");
  EXPECT_FALSE(store->hasKey("TotalCoins"));
}

// A key read with another type than it was written with converts when that loses nothing; otherwise it
// reads as that type's default, with one log line, and the key still exists.
TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeConvertsWhatLosesNothing) {
  auto store = open();
  store->setInt("i", 7);
  store->setFloat("f", 2.5f);
  store->setString("s", "12");
  store->setString("w", "twelve");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
    size_t logs;  // a reading that loses something says so, once for the entry
  };
  const Case cases[] = {{"i", 7, 7.f, "7", 0}, {"f", 0, 2.5f, "2.5", 1}, {"s", 12, 12.f, "12", 0},
                        {"w", 0, 0.f, "twelve", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    trace.clear();
    EXPECT_TRUE(store->hasKey(c.key));
    EXPECT_EQ(store->getInt(c.key), c.asInt);
    EXPECT_EQ(store->getFloat(c.key), c.asFloat);
    EXPECT_EQ(store->getString(c.key), c.asString);
    EXPECT_EQ(trace.lines("log").size(), c.logs);
  }
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheEntry) {
  auto store = open();
  store->setInt("Flag", 3);
  store->setString("Flag", "three");
  EXPECT_EQ(store->getInt("Flag"), 0);
  EXPECT_EQ(store->getString("Flag"), "three");
  store->setFloat("Flag", 0.5f);
  EXPECT_EQ(store->getString("Flag"), "0.5");
  EXPECT_EQ(store->getFloat("Flag"), 0.5f);
}

// Values another tool, an older build or damage left in the file under an int key: read when they hold
// a whole number in range, else missing with one log line for the entry, however often it is read.
TEST_F(PreferenceStoreTest, AStoredValueOfTheWrongKindIsConvertedOrMissingWithOneLine) {
  struct Case {
    const char* sql;  // the value column as written by hand
    int coins;
    size_t logs;
  };
  const Case cases[] = {
      {"'500'", 500, 0},       {"500.0", 500, 0},        {"'500.0'", 500, 0},     {"-20", -20, 0},
      {"500.7", 0, 1},         {"NULL", 0, 1},           {"1099511627776", 0, 1},  // 2^40
      {"'five hundred'", 0, 1}, {"x'01f4'", 0, 1},       {"'500 '", 0, 1},        {"9e999", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    open()->setInt("TotalCoins", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    const std::string update = std::string("UPDATE prefs SET value = ") + c.sql + " WHERE key = 'TotalCoins'";
    ASSERT_EQ(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    trace.clear();
    auto store = open();
    EXPECT_EQ(store->getInt("TotalCoins"), c.coins);
    EXPECT_EQ(store->getInt("TotalCoins"), c.coins);
    const auto logs = trace.lines("log");
    ASSERT_EQ(logs.size(), c.logs);
    if (c.logs) {
      EXPECT_NE(logs[0].find("TotalCoins"), std::string::npos) << logs[0];
    }
    // Written again, the entry reads back without a further line.
    store->setInt("TotalCoins", 600);
    EXPECT_EQ(store->getInt("TotalCoins"), 600);
    EXPECT_EQ(trace.lines("log").size(), c.logs);
  }
}

// Values come back exactly, and keys or values that look like SQL are only data.
// A store opened while another one of the same folder still has writes queued reads them.
TEST_F(PreferenceStoreTest, AStoreOpenedAfterWritesReadsThem) {
  auto first = open();
  for (int i = 1; i <= 20; ++i) first->setInt("Levels", i);
  first->setString("PlayerName", "Tell");
  auto second = open();
  EXPECT_EQ(second->getInt("Levels"), 20);
  EXPECT_EQ(second->getString("PlayerName"), "Tell");
}

// Many keys written for the first time, more than the store makes room for ahead, and some written again:
// every one reads back, and so it does after reopening.
TEST_F(PreferenceStoreTest, ManyNewKeysAllReadBackAndSurviveReopening) {
  const auto key = [](int i) { return (i % 2 ? "a key long enough to need room of its own " : "k") + std::to_string(i); };
  {
    auto store = open();
    for (int i = 0; i < 60; ++i) store->setInt(key(i), i);
    for (int i = 0; i < 60; i += 3) store->setString(key(i), "again " + std::to_string(i));
    for (int i = 0; i < 60; ++i) {
      SCOPED_TRACE(key(i));
      if (i % 3 == 0) EXPECT_EQ(store->getString(key(i)), "again " + std::to_string(i));
      else EXPECT_EQ(store->getInt(key(i)), i);
    }
  }
  auto store = open();
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(key(i));
    if (i % 3 == 0) EXPECT_EQ(store->getString(key(i)), "again " + std::to_string(i));
    else EXPECT_EQ(store->getInt(key(i)), i);
  }
  EXPECT_FALSE(store->hasKey("k61"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningExactly) {
  const std::string withNul("a\0b", 3);
  {
    auto store = open();
    store->setInt("min", INT_MIN);
    store->setInt("max", INT_MAX);
    store->setFloat("tenth", 0.1f);
    store->setFloat("tiny", 1e-40f);
    store->setFloat("negative", -17.5f);
    store->setString("", "empty key");
    store->setString("empty", "");
    store->setString("unicode", "Zoë 🏹");
    store->setString("x'); DROP TABLE prefs; --", "'; DELETE FROM prefs; --");
    store->setString("nul", withNul);
  }
  auto store = open();
  EXPECT_EQ(store->getInt("min"), INT_MIN);
  EXPECT_EQ(store->getInt("max"), INT_MAX);
  EXPECT_EQ(store->getFloat("tenth"), 0.1f);
  EXPECT_EQ(store->getFloat("tiny"), 1e-40f);
  EXPECT_EQ(store->getFloat("negative"), -17.5f);
  EXPECT_EQ(store->getString(""), "empty key");
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getString("empty"), "");
  EXPECT_EQ(store->getString("unicode"), "Zoë 🏹");
  EXPECT_EQ(store->getString("x'); DROP TABLE prefs; --"), "'; DELETE FROM prefs; --");
  EXPECT_EQ(store->getString("nul"), withNul);
  EXPECT_EQ(store->getInt("max"), INT_MAX);  // the table is still there after the SQL-looking entries
}

TEST_F(PreferenceStoreTest, DeleteAllErasesEveryEntryForGood) {
  {
    auto store = open();
    store->setInt("TotalCoins", 20000);
    store->setString("PlayerName", "Robin");
    store->setFloat("BestDistance", 42.f);
    store->deleteAll();
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(store->hasKey("TotalCoins"));
    EXPECT_EQ(store->getString("PlayerName"), "");
    store->setInt("Levels", 4);  // the store keeps working after the wipe
  }
  auto store = open();
  EXPECT_FALSE(store->hasKey("TotalCoins"));
  EXPECT_FALSE(store->hasKey("PlayerName"));
  EXPECT_FALSE(store->hasKey("BestDistance"));
  EXPECT_EQ(store->getInt("Levels"), 4);
}

TEST_F(PreferenceStoreTest, WritesAndTheWipeAreTracedWithTypedValues) {
  auto store = open();
  store->setInt("TotalCoins", 120);
  store->setFloat("BestDistance", 17.5f);
  store->setString("PlayerName", "Ann \"the bow\"");
  store->deleteAll();
  auto prefs = trace.lines("pref");
  ASSERT_EQ(prefs.size(), 3u);
  EXPECT_NE(prefs[0].find(R"("key":"TotalCoins","value":120})"), std::string::npos) << prefs[0];
  EXPECT_NE(prefs[1].find(R"("key":"BestDistance","value":17.5})"), std::string::npos) << prefs[1];
  EXPECT_NE(prefs[2].find(R"("key":"PlayerName","value":"Ann \"the bow\""})"), std::string::npos) << prefs[2];
  EXPECT_EQ(trace.lines("prefs-cleared").size(), 1u);
  EXPECT_TRUE(trace.lines("log").empty());
}

// The child writes and is killed outright once the writes are done, without closing anything; the parent
// must find every value.
TEST_F(PreferenceStoreTest, CommittedWritesSurviveAKilledProcess) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = PreferenceStore::open(dir.path());
    store->setInt("TotalCoins", 300);
    store->setFloat("BestDistance", 33.3f);
    store->setString("PlayerName", "Tell");
    for (int i = 0; i < 50; ++i) store->setInt("Levels", i);
    // Done once the writer has written them.
    if (!store->flush()) _exit(3);
    kill(getpid(), SIGKILL);
    _exit(4);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = open();
  EXPECT_EQ(store->getInt("TotalCoins"), 300);
  EXPECT_EQ(store->getFloat("BestDistance"), 33.3f);
  EXPECT_EQ(store->getString("PlayerName"), "Tell");
  EXPECT_EQ(store->getInt("Levels"), 49);
  EXPECT_TRUE(trace.lines("log").empty());
}

// Reads answer from memory: a write is seen at once, while the writer is still busy with something else,
// and reaches the database file, in order, once the writer gets to it.
TEST_F(PreferenceStoreTest, AWriteIsReadAtOnceAndReachesTheFileWhenTheWriterGetsToIt) {
  auto store = open();
  store->setInt("Levels", 1);
  ASSERT_TRUE(store->flush());
  auto onDisk = [&](const char* key) {
    sqlite3* db = nullptr;
    std::string value = "(none)";
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
  };
  std::promise<void> entered, release;
  BackgroundWriter::shared().post({}, [&] {
    entered.set_value();
    release.get_future().wait();
    return std::string();
  });
  entered.get_future().wait();
  store->setInt("Levels", 2);
  store->setString("PlayerName", "Tell");
  store->setInt("Levels", 3);
  EXPECT_EQ(store->getInt("Levels"), 3);
  EXPECT_EQ(store->getString("PlayerName"), "Tell");
  EXPECT_TRUE(store->hasKey("PlayerName"));
  EXPECT_EQ(onDisk("Levels"), "1") << "the writer is held: nothing is written yet";
  EXPECT_EQ(onDisk("PlayerName"), "(none)");
  release.set_value();
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(onDisk("Levels"), "3");
  EXPECT_EQ(onDisk("PlayerName"), "Tell");
  store->deleteAll();
  EXPECT_FALSE(store->hasKey("Levels"));
  EXPECT_EQ(store->getInt("Levels"), 0);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(onDisk("Levels"), "(none)");
}

std::string foreignDatabase(const std::filesystem::path& where, const char* schema, bool ourId) {
  sqlite3* db = nullptr;
  sqlite3_open(where.c_str(), &db);
  sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
  if (ourId) sqlite3_exec(db, "PRAGMA application_id = 1313817419", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return readBytes(where);
}

struct DamageCase {
  const char* name;
  std::string (*make)(const std::filesystem::path& file);
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

// Whatever is under the store's name that is not our database is kept aside untouched, one line says so,
// and the game carries on with empty preferences that persist.
TEST_P(DamagedFileTest, IsSetAsideAndAFreshStoreStarts) {
  const std::string original = GetParam().make(file());
  writeBytes(file(), original);

  {
    auto store = open();
    EXPECT_EQ(trace.lines("log").size(), 1u);
    EXPECT_EQ(store->file(), file());
    EXPECT_FALSE(store->hasKey("TotalCoins"));
    EXPECT_EQ(store->getInt("TotalCoins"), 0);
    store->setInt("TotalCoins", 100);
    EXPECT_TRUE(store->flush());
  }
  const auto aside = dir.path() / "prefs.db.damaged-1";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(readBytes(aside), original);

  trace.clear();
  auto store = open();
  EXPECT_EQ(store->getInt("TotalCoins"), 100);
  EXPECT_TRUE(trace.lines("log").empty());
}

std::string randomBytes(const std::filesystem::path&) {
  std::string s(4096, '\0');
  uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}
std::string plainText(const std::filesystem::path&) { return "TotalCoins=20000\nPlayerName=Robin\n"; }
std::string headerThenGarbage(const std::filesystem::path& f) {
  std::string s = randomBytes(f);
  const char magic[] = "SQLite format 3";
  std::copy(magic, magic + sizeof magic, s.begin());
  return s;
}
std::string truncatedStore(const std::filesystem::path& f) {
  std::string full = foreignDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                                        "CREATE TABLE padding(x); INSERT INTO padding VALUES(randomblob(20000));",
                                     true);
  return full.substr(0, 4096 + 100);
}
std::string otherProgram(const std::filesystem::path& f) {
  return foreignDatabase(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);", false);
}
std::string otherProgramsPrefsTable(const std::filesystem::path& f) {
  return foreignDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);", false);
}
std::string ourIdOtherColumns(const std::filesystem::path& f) {
  return foreignDatabase(f, "CREATE TABLE prefs(name TEXT, value);", true);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(DamageCase{"RandomBytes", randomBytes}, DamageCase{"PlainText", plainText},
                                           DamageCase{"HeaderThenGarbage", headerThenGarbage},
                                           DamageCase{"TruncatedStore", truncatedStore},
                                           DamageCase{"OtherProgram", otherProgram},
                                           DamageCase{"OtherProgramsPrefsTable", otherProgramsPrefsTable},
                                           DamageCase{"OurIdOtherColumns", ourIdOtherColumns}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreferenceStoreTest, ASecondDamageIsKeptBesideTheFirst) {
  writeBytes(file(), "first");
  open().reset();
  writeBytes(file(), "second");
  open().reset();
  EXPECT_EQ(readBytes(dir.path() / "prefs.db.damaged-1"), "first");
  EXPECT_EQ(readBytes(dir.path() / "prefs.db.damaged-2"), "second");
  EXPECT_EQ(trace.lines("log").size(), 2u);
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsAFreshStoreNotDamage) {
  writeBytes(file(), "");
  auto store = open();
  store->setInt("Unlock", 2);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->getInt("Unlock"), 2);
  EXPECT_TRUE(trace.lines("log").empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db.damaged-1"));
}

// A data folder that cannot exist (a plain file stands in its place) costs persistence, not the game.
TEST_F(PreferenceStoreTest, AnUnusableFolderFallsBackToMemory) {
  const auto blocked = dir.path() / "blocked";
  writeBytes(blocked, "not a folder");
  auto store = PreferenceStore::open(blocked);
  EXPECT_EQ(trace.lines("log").size(), 1u);
  EXPECT_TRUE(store->file().empty());
  store->setInt("TotalCoins", 5);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->getInt("TotalCoins"), 5);
  EXPECT_EQ(readBytes(blocked), "not a folder");
}


// A folder the game may read but not write (a read-only disk, another user's folder): the stored entries
// are the player's for this run, changes stay in memory, one line says they will not be saved, and the
// file is left as it was. The child gives up the administrator's rights first, which ignore permissions.
TEST_F(PreferenceStoreTest, AReadOnlyFolderIsReadAndChangesStayInMemory) {
  {
    auto store = open();
    store->setString("PlayerName", "Robin");
    store->setInt("TotalCoins", 500);
  }
  const std::string before = readBytes(file());
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                               std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    trace.clear();
    auto store = PreferenceStore::open(dir.path());
    if (store->getString("PlayerName") != "Robin") _exit(11);
    if (store->getInt("TotalCoins") != 500) _exit(12);
    const auto lines = trace.lines("log");
    if (lines.size() != 1 || lines[0].find("will not save") == std::string::npos) _exit(13);
    store->setInt("TotalCoins", 600);
    if (!store->flush() || store->getInt("TotalCoins") != 600) _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no unprivileged user; 11, 12: entries lost; 13: the log line; 14: no write";
  EXPECT_EQ(readBytes(file()), before);
  EXPECT_EQ(open()->getInt("TotalCoins"), 500);
}

}  // namespace
}  // namespace nock
