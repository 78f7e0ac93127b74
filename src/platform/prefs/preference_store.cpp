#include "platform/prefs/preference_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/background_writer.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace nock {

namespace {

// Marks a database file as Nock's preference store ("NOCK"), so that a file of another program that
// happens to sit under our name is never taken for ours.
constexpr int kApplicationId = 0x4E4F434B;
constexpr int kBusyTimeoutMs = 2000;

const char* typeName(int type) {
  switch (type) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, Closer>;

// What happened when we tried to use a file as our database.
struct Attempt {
  Db db;
  bool damaged = false;  // the file is there but is not a database of ours: set it aside
  std::string message;
};

// Binds a key or value as text; an empty view may carry no pointer, which SQLite would take for NULL.
void bindText(sqlite3_stmt* st, int index, std::string_view text) {
  sqlite3_bind_text(st, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool isDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that returns at most one single-column row; the row's text lands in `out`.
int queryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    if (out) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      out->assign(text ? reinterpret_cast<const char*>(text) : "");
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    if (out) out->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

// True when the prefs table has exactly our columns, with key as the primary key.
bool schemaIsOurs(sqlite3* db, std::string* message) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr) !=
      SQLITE_OK) {
    *message = sqlite3_errmsg(db);
    return false;
  }
  static const char* const kColumns[] = {"key", "type", "value"};
  int n = 0;
  bool ok = true;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(st, 0);
    int pk = sqlite3_column_int(st, 1);
    if (n >= 3 || !name || std::string_view(reinterpret_cast<const char*>(name)) != kColumns[n] ||
        (pk != 0) != (n == 0))
      ok = false;
    ++n;
  }
  sqlite3_finalize(st);
  if (!ok || n != 3) {
    *message = "the prefs table has columns of another program";
    return false;
  }
  return true;
}

Attempt attempt(const std::string& where, int flags) {
  Attempt a;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(where.c_str(), &raw, flags, nullptr);
  a.db.reset(raw);
  if (rc != SQLITE_OK) {
    a.message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    a.db.reset();
    return a;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  auto failed = [&](int code) {
    a.damaged = isDamageCode(code);
    a.message = sqlite3_errmsg(raw);
    a.db.reset();
    return std::move(a);
  };

  // Reading the header is what tells a database from any other bytes.
  std::string text;
  if (int code = queryText(raw, "PRAGMA quick_check", &text); code != SQLITE_OK) return failed(code);
  if (text != "ok") {
    a.damaged = true;
    a.message = "integrity check: " + text;
    a.db.reset();
    return a;
  }
  if (int code = queryText(raw, "PRAGMA application_id", &text); code != SQLITE_OK) return failed(code);
  int appId = std::atoi(text.c_str());
  if (int code = queryText(raw, "SELECT count(*) FROM sqlite_schema", &text); code != SQLITE_OK)
    return failed(code);
  bool empty = text == "0";
  if (empty) {
    if (int code = queryText(raw,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                             nullptr);
        code != SQLITE_OK)
      return failed(code);
    std::string setId = "PRAGMA application_id = " + std::to_string(kApplicationId);
    if (int code = queryText(raw, setId.c_str(), nullptr); code != SQLITE_OK) return failed(code);
  } else if (appId != kApplicationId) {
    a.damaged = true;
    a.message = "the file belongs to another program";
    a.db.reset();
    return a;
  } else if (!schemaIsOurs(raw, &a.message)) {
    a.damaged = true;
    a.db.reset();
    return a;
  }
  // A committed write must survive the process being killed and the machine losing power.
  if (int code = queryText(raw, "PRAGMA journal_mode = WAL", nullptr); code != SQLITE_OK) return failed(code);
  if (int code = queryText(raw, "PRAGMA synchronous = FULL", nullptr); code != SQLITE_OK) return failed(code);
  return a;
}

// Moves a damaged file (and what SQLite keeps beside it) out of the way under the first free name.
bool setAside(const std::filesystem::path& file, std::filesystem::path* moved, std::string* message) {
  std::error_code ec;
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    target = file;
    target += ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(target, ec)) break;
  }
  std::filesystem::rename(file, target, ec);
  if (ec) {
    *message = ec.message();
    return false;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    std::filesystem::path from = file, to = target;
    from += companion;
    to += companion;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
  }
  *moved = target;
  return true;
}

// Opens a file that can be read but not written. In the write-ahead log mode a reader needs the shared
// memory file beside the database; where none can be made, the database is read as it stands on disk.
Db openForReading(const std::filesystem::path& file, std::string* message) {
  for (const bool immutable : {false, true}) {
    const std::string uri = "file:" + file.string() + (immutable ? "?immutable=1" : "");
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    Db db(raw);
    std::string text;
    if (rc == SQLITE_OK && queryText(raw, "PRAGMA quick_check", &text) == SQLITE_OK && text == "ok" &&
        queryText(raw, "PRAGMA application_id", &text) == SQLITE_OK && std::atoi(text.c_str()) == kApplicationId &&
        schemaIsOurs(raw, message))
      return db;
    if (message->empty()) *message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  }
  return nullptr;
}

// The entries of a store that cannot be written, copied into memory: the run plays with them, and what it
// changes is not saved.
Db copyIntoMemory(const std::filesystem::path& file, std::string* message) {
  Db source = openForReading(file, message);
  if (!source) return nullptr;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(raw);
    return nullptr;
  }
  Db copy(raw);
  sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source.get(), "main");
  const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(raw);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    *message = sqlite3_errstr(rc);
    return nullptr;
  }
  return copy;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& folder) {
  // The entries are read once, here: what an earlier store has still queued is written first.
  BackgroundWriter::flushIfStarted();
  std::filesystem::path file = folder / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  Attempt a = attempt(file.string(), flags);
  if (!a.db && a.damaged) {
    std::filesystem::path moved;
    std::string why;
    if (setAside(file, &moved, &why)) {
      logLine("Preferences file " + file.string() + " was unreadable (" + a.message + "); kept it as " +
              moved.filename().string() + " and started a fresh one");
      a = attempt(file.string(), flags);
    } else {
      a.message += "; could not move it aside: " + why;
    }
  }
  if (a.db && sqlite3_db_readonly(a.db.get(), "main") == 1) {
    a.db.reset();
    a.message = "the file is read-only";
  }
  if (a.db) {
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(a.db.release(), file));
    if (store->prepare()) return store;
    a.message = sqlite3_errmsg(store->db_);
  }
  if (!a.damaged && std::filesystem::is_regular_file(file, ec)) {
    std::string why;
    if (Db copy = copyIntoMemory(file, &why)) {
      auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(copy.release(), {}));
      if (store->prepare()) {
        logLine("Preferences at " + file.string() + " can be read but not written (" + a.message +
                "); this run keeps its changes in memory only and will not save them");
        return store;
      }
    }
  }
  logLine("Preferences could not be opened at " + file.string() + " (" + a.message +
          "); this run keeps them in memory only");
  return openInMemory();
}

std::unique_ptr<PreferenceStore> PreferenceStore::openInMemory() {
  Attempt a = attempt(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  // An in-memory database only fails when the process is out of memory; nothing sensible follows then.
  if (!a.db) std::abort();
  auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(a.db.release(), {}));
  if (!store->prepare()) std::abort();
  return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {
  std::map<std::string, Entry, std::less<>> made;
  spareEntries_.reserve(kSpareEntries);
  for (size_t i = 0; i < kSpareEntries; ++i) {
    auto node = made.emplace(std::to_string(i), Entry{}).first;
    node->second.bytes.reserve(32);
    auto spare = made.extract(node);
    spare.key().reserve(32);
    spareEntries_.push_back(std::move(spare));
  }
  writes_.reserve(kSpareWrites);
  spares_.reserve(kSpareWrites);
  for (size_t i = 0; i < kSpareWrites; ++i) {
    writes_.push_back(std::make_unique<PendingWrite>());
    writes_.back()->store = this;
    spares_.push_back(writes_.back().get());
  }
}

PreferenceStore::PendingWrite& PreferenceStore::takeSpare() {
  {
    std::lock_guard lock(sparesMutex_);
    if (!spares_.empty()) {
      PendingWrite* w = spares_.back();
      spares_.pop_back();
      return *w;
    }
  }
  // More writes on their way than ever before: one more, kept from now on.
  writes_.push_back(std::make_unique<PendingWrite>());
  writes_.back()->store = this;
  std::lock_guard lock(sparesMutex_);
  spares_.reserve(writes_.size());
  return *writes_.back();
}

std::string PreferenceStore::PendingWrite::run() {
  std::string result = store->commit(key, type, entry);
  std::lock_guard lock(store->sparesMutex_);
  store->spares_.push_back(this);
  return result;
}

PreferenceStore::~PreferenceStore() {
  // The queued writes use the connection: they go to the disk before it closes.
  flush();
  sqlite3_finalize(insert_);
  sqlite3_finalize(clear_);
  sqlite3_close_v2(db_);
}

bool PreferenceStore::prepare() {
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &clear_, nullptr) != SQLITE_OK)
    return false;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* k = static_cast<const char*>(sqlite3_column_blob(all, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(all, 0)));
    Entry e;
    switch (sqlite3_column_type(all, 1)) {
      case SQLITE_INTEGER:
        e.kind = StoredValue::Kind::Integer;
        e.integer = sqlite3_column_int64(all, 1);
        break;
      case SQLITE_FLOAT:
        e.kind = StoredValue::Kind::Real;
        e.real = sqlite3_column_double(all, 1);
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const bool text = sqlite3_column_type(all, 1) == SQLITE_TEXT;
        const void* p = text ? static_cast<const void*>(sqlite3_column_text(all, 1)) : sqlite3_column_blob(all, 1);
        e.kind = text ? StoredValue::Kind::Text : StoredValue::Kind::Blob;
        if (p) e.bytes.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(all, 1)));
        break;
      }
      default: e.kind = StoredValue::Kind::Null;
    }
    entries_.insert_or_assign(std::move(key), std::move(e));
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE;
}

std::string PreferenceStore::failure(std::string_view what) const {
  return "Preferences: " + std::string(what) + " failed: " + sqlite3_errmsg(db_);
}

template <typename T, typename Reading>
T PreferenceStore::read(std::string_view key, const char* asked, Reading reading) const {
  const auto at = entries_.find(key);
  if (at == entries_.end()) return T{};
  const StoredValue v = at->second.value();
  std::optional<T> value = reading(v);
  if (!value && !unreadable_.contains(key)) {
    // Said once per entry: the menu reads the coins every frame.
    unreadable_.emplace(key);
    logLine("Preferences: \"" + std::string(key) + "\" holds " + v.describe() + ", which is no " + asked +
            "; it reads as missing");
  }
  return value ? std::move(*value) : T{};
}

int PreferenceStore::getInt(std::string_view key) const { return read<int>(key, "int", storedAsInt); }

float PreferenceStore::getFloat(std::string_view key) const { return read<float>(key, "float", storedAsFloat); }

std::string PreferenceStore::getString(std::string_view key) const {
  return read<std::string>(key, "string", storedAsString);
}

bool PreferenceStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PreferenceStore::write(std::string_view key, Type type, Entry entry) {
  if (const auto at = unreadable_.find(key); at != unreadable_.end()) unreadable_.erase(at);
  auto at = entries_.find(key);
  if (at != entries_.end()) {
    at->second = std::move(entry);
  } else if (!spareEntries_.empty()) {
    auto node = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    node.key().assign(key);
    node.mapped() = entry;  // into the entry's kept room
    at = entries_.insert(std::move(node)).position;
  } else {
    at = entries_.emplace(std::string(key), std::move(entry)).first;
  }
  PendingWrite& w = takeSpare();
  w.key.assign(at->first);
  w.type = type;
  w.entry = at->second;  // into the record's kept room
  BackgroundWriter::shared().post(w);
}

std::string PreferenceStore::commit(const std::string& key, Type type, const Entry& entry) {
  bindText(insert_, 1, key);
  sqlite3_bind_text(insert_, 2, typeName(static_cast<int>(type)), -1, SQLITE_STATIC);
  switch (entry.kind) {
    case StoredValue::Kind::Integer: sqlite3_bind_int64(insert_, 3, entry.integer); break;
    case StoredValue::Kind::Real: sqlite3_bind_double(insert_, 3, entry.real); break;
    default: bindText(insert_, 3, entry.bytes);
  }
  const int rc = sqlite3_step(insert_);
  sqlite3_reset(insert_);
  sqlite3_clear_bindings(insert_);
  return rc == SQLITE_DONE ? std::string() : failure("writing \"" + key + "\"");
}

void PreferenceStore::setInt(std::string_view key, int value) {
  write(key, Type::Int, {StoredValue::Kind::Integer, value, 0, {}});
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "pref").field("key", key).field("value", value);
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  // Kept as the database keeps it, so that this run reads what the next one will.
  write(key, Type::Float, {StoredValue::Kind::Real, 0, static_cast<double>(value), {}});
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "pref").field("key", key).field("value", value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  write(key, Type::String, {StoredValue::Kind::Text, 0, 0, std::string(value)});
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "pref").field("key", key).field("value", value);
}

void PreferenceStore::deleteAll() {
  unreadable_.clear();
  entries_.clear();
  BackgroundWriter::shared().post({}, [this] {
    const int rc = sqlite3_step(clear_);
    sqlite3_reset(clear_);
    return rc == SQLITE_DONE ? std::string() : failure("deleting all entries");
  });
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "prefs-cleared");
}

bool PreferenceStore::flush() { return BackgroundWriter::shared().flush(); }

}  // namespace nock
