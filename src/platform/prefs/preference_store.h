#pragma once
// The player's preference entries (coins, profile, story progress, hints) kept in an SQLite database in the
// data folder. The entries are read into memory when the store opens, and reads are answered from there;
// writes change the memory at once and reach the database on the background writer, in the order they were
// made, each its own committed transaction, so whatever the writer has written before the process dies is
// there at the next start. Reads of a missing key give 0, 0.0 or an empty string. A value stored
// with another type (by another tool, an older build or damage) is converted when that loses nothing
// ("500" reads as the int 500); otherwise it reads as missing, with one log line for that entry.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/background_writer.h"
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

  // A write replaces whatever the key held, whatever its type; the next read sees it. A write the database
  // refuses is logged when the writer is flushed or reports; the value stays in memory for this run.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteAll();
  // Waits until every write so far is committed; false when any was refused (each logged).
  bool flush();

  // Where the entries live; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class Type { Int, Float, String };
  // An entry as memory keeps it; its StoredValue views the bytes held here.
  struct Entry {
    StoredValue::Kind kind = StoredValue::Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;
    StoredValue value() const { return {kind, integer, real, bytes}; }
  };
  PreferenceStore(sqlite3* db, std::filesystem::path file);
  // Prepares the statements and reads every entry into memory; false when the database refuses.
  bool prepare();
  template <typename T, typename Reading>
  T read(std::string_view key, const char* asked, Reading reading) const;
  // Keeps the entry in memory and queues its write to the database.
  void write(std::string_view key, Type type, Entry entry);
  // On the writer: the entry's row written, or the log line saying why not.
  std::string commit(const std::string& key, Type type, const Entry& entry);
  std::string failure(std::string_view what) const;

  // A write on its way to the database: a task of the background writer, kept and reused, so that a write
  // allocates nothing while fewer are on their way than the store has made.
  struct PendingWrite final : BackgroundWriter::Task {
    PreferenceStore* store = nullptr;
    std::string key;
    Type type = Type::Int;
    Entry entry;
    std::string run() override;  // commits, then goes back to the store's spares
  };
  static constexpr size_t kSpareWrites = 8;
  PendingWrite& takeSpare();
  std::vector<std::unique_ptr<PendingWrite>> writes_;  // every one made
  std::mutex sparesMutex_;
  std::vector<PendingWrite*> spares_;  // not on their way

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  std::map<std::string, Entry, std::less<>> entries_;
  // Entries made ahead, for keys written for the first time in play (their names' room kept).
  static constexpr size_t kSpareEntries = 16;
  std::vector<std::map<std::string, Entry, std::less<>>::node_type> spareEntries_;
  mutable std::set<std::string, std::less<>> unreadable_;  // entries whose unreadable value was logged
};

}  // namespace nock
