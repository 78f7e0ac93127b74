#pragma once
// The player's preference entries (coins, profile, story progress, hints) kept in an SQLite database in the
// data folder. Every write is its own committed transaction, so whatever was written before the process
// dies is there at the next start. Reads of a missing key give 0, 0.0 or an empty string. A value stored
// with another type (by another tool, an older build or damage) is converted when that loses nothing
// ("500" reads as the int 500); otherwise it reads as missing, with one log line for that entry.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nock {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens (or creates) kFileName in the folder. A file that is not a database of ours is renamed to
  // kFileName + ".damaged-<n>" and a fresh one started, with one log line. A store that can be read but
  // not written (a read-only folder or file) is copied into memory: the run plays with its entries, and
  // one log line says that changes will not be saved. When no database can be made there at all, the
  // store keeps its entries in memory for this run and says so in the log.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& folder);
  // A store that lives only as long as the process (tools and tests that have no data folder).
  static std::unique_ptr<PreferenceStore> openInMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  bool hasKey(std::string_view key) const;

  // A write replaces whatever the key held, whatever its type. False (with a log line) when the database
  // refused it.
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  bool deleteAll();

  // Where the entries live; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class Type { Int, Float, String };
  PreferenceStore(sqlite3* db, std::filesystem::path file);
  bool prepare();
  // Steps the lookup for the key; true when its row is current (reset the lookup after reading it).
  bool find(std::string_view key) const;
  StoredValue current() const;  // the current row's value, valid until the lookup is reset
  template <typename T, typename Reading>
  T read(std::string_view key, const char* asked, Reading reading) const;
  bool write(std::string_view key, Type type, sqlite3_stmt* bound);
  void fail(std::string_view what) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  mutable std::set<std::string, std::less<>> unreadable_;  // entries whose unreadable value was logged
};

}  // namespace nock
