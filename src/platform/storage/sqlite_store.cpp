#include "platform/storage/sqlite_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>
#include <vector>

#include "framework/core/log.h"
#include "platform/storage/damaged_file.h"

namespace vellomar {

namespace {

// How long a write waits for another process holding the database (a second copy of the game).
constexpr int kBusyTimeoutMilliseconds = 250;

// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt& statement, int index, std::string_view text) {
  sqlite3_bind_text(&statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

StoredValue ColumnValue(sqlite3_stmt& statement, int type) {
  const auto bytes = [&] {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(&statement, 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(&statement, 0));
    return data ? std::string(data, size) : std::string();
  };
  switch (type) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(&statement, 0);
    case SQLITE_FLOAT:
      return sqlite3_column_double(&statement, 0);
    case SQLITE_TEXT:
      return bytes();
    case SQLITE_BLOB:
      return StoredBlob{bytes()};
    default:
      return std::monostate{};
  }
}

bool IsDamage(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::~SqliteStore() = default;

std::string SqliteStore::LastError() const {
  return _file.string() + ": " + sqlite3_errmsg(_db.get()) + " (" +
         std::to_string(sqlite3_extended_errcode(_db.get())) + ")";
}

std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const std::filesystem::path& file, std::string& error,
                                                  bool& damaged) {
  auto store = std::make_unique<SqliteStore>(ConstructionKey{});
  store->_file = file;
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->_db.reset(raw);  // a handle comes back even when opening fails, and must be closed
  if (opened != SQLITE_OK) {
    damaged = IsDamage(opened);
    error = raw ? store->LastError() : file.string() + ": " + sqlite3_errstr(opened);
    return nullptr;
  }
  // SQLite falls back to reading only when the file is write-protected; every save would then
  // fail, so a store that cannot be written is refused like a folder that cannot be.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    error = file.string() + ": the database file is read-only; the game needs to write its progress there";
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);

  // Each step reads the file, so a file that is no database fails on the first of them.
  const auto exec = [&](const char* sql) {
    const int result = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return true;
    damaged = IsDamage(result);
    error = store->LastError();
    return false;
  };
  // NORMAL: the journal is synced at checkpoints, not at every write. A write that returned
  // survives the game crashing or being killed, and the file never corrupts; only a power cut
  // can roll back the latest writes. FULL would sync on every save, which measured several
  // milliseconds per save on a busy disk and over 100 ms at worst: a visible hitch in a frame.
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
      !exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)")) {
    return nullptr;
  }

  // A readable header says little about the pages behind it; the table is small, check it all.
  std::vector<std::string> findings;
  const int checked = sqlite3_exec(
      raw, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
        return 0;
      },
      &findings, nullptr);
  if (checked != SQLITE_OK || findings.size() != 1 || findings[0] != "ok") {
    damaged = checked == SQLITE_OK || IsDamage(checked);
    error = checked == SQLITE_OK
                ? file.string() +
                      ": integrity check failed: " + (findings.empty() ? "no answer" : findings.front())
                : store->LastError();
    return nullptr;
  }

  const auto prepare = [&](const char* sql, Statement& into) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    into.reset(statement);
    if (result == SQLITE_OK) return true;
    damaged = IsDamage(result);
    error = store->LastError();
    return false;
  };
  if (!prepare("SELECT value FROM kv WHERE key = ?1", store->_select) ||
      !prepare(
          "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
          store->_upsert) ||
      !prepare("DELETE FROM kv WHERE key = ?1", store->_delete)) {
    return nullptr;
  }
  return store;
}

SqliteStore::OpenResult SqliteStore::Open(const std::filesystem::path& file) {
  OpenResult result;
  bool damaged = false;
  result.store = TryOpen(file, result.error, damaged);
  if (result.store || !damaged) return result;

  const std::string damage = result.error;
  std::error_code moveError;
  result.movedAside = MoveDamagedFileAside(file, {"-wal", "-shm"}, moveError);
  if (result.movedAside.empty()) {
    result.error = damage + "; it could not be moved aside: " + moveError.message();
    Log::Error("The key/value store " + result.error);
    return result;
  }
  Log::Error("The key/value store " + damage + ". The damaged file was moved to " +
             result.movedAside.string() + "; starting with an empty store.");
  damaged = false;
  result.error.clear();
  result.store = TryOpen(file, result.error, damaged);
  return result;
}

template <class T>
StoreRead<T> SqliteStore::Read(std::string_view key) const {
  using Status = typename StoreRead<T>::Status;
  sqlite3_stmt* statement = _select.get();
  StoreRead<T> read;
  BindText(*statement, 1, key);
  const int stepped = sqlite3_step(statement);
  if (stepped == SQLITE_DONE) {
    read.status = Status::Missing;
  } else if (stepped != SQLITE_ROW) {
    read = {Status::Failed, {}, LastError()};
  } else {
    const int type = sqlite3_column_type(statement, 0);
    if constexpr (std::is_same_v<T, bool>) {
      read = {Status::Found, true, {}};
    } else if constexpr (std::is_same_v<T, StoredValue>) {
      read = {Status::Found, ColumnValue(*statement, type), {}};
    } else if constexpr (std::is_same_v<T, int64_t>) {
      if (type == SQLITE_INTEGER) read = {Status::Found, sqlite3_column_int64(statement, 0), {}};
    } else {
      if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        read = {Status::Found,
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))),
                {}};
      }
    }
    if (!read.found())
      read = {Status::Failed, {}, "\"" + std::string(key) + "\" holds a value of another kind"};
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return read;
}

StoreRead<std::string> SqliteStore::ReadString(std::string_view key) const { return Read<std::string>(key); }

StoreRead<int64_t> SqliteStore::ReadInt(std::string_view key) const { return Read<int64_t>(key); }

StoreRead<bool> SqliteStore::Has(std::string_view key) const {
  StoreRead<bool> read = Read<bool>(key);
  if (read.status == StoreRead<bool>::Status::Missing) read = {StoreRead<bool>::Status::Found, false, {}};
  return read;
}

StoreResult SqliteStore::Run(sqlite3_stmt& statement, std::string_view key) {
  const int stepped = sqlite3_step(&statement);
  StoreResult result =
      stepped == SQLITE_DONE
          ? StoreResult::Success()
          : StoreResult::Failure("could not write \"" + std::string(key) + "\": " + LastError());
  sqlite3_reset(&statement);
  sqlite3_clear_bindings(&statement);
  return result;
}

StoreResult SqliteStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt& statement = *_upsert;
  BindText(statement, 1, key);
  BindText(statement, 2, value);
  return Run(statement, key);
}

StoreResult SqliteStore::SetInt(std::string_view key, int64_t value) {
  sqlite3_stmt& statement = *_upsert;
  BindText(statement, 1, key);
  sqlite3_bind_int64(&statement, 2, value);
  return Run(statement, key);
}

StoreResult SqliteStore::SetValue(std::string_view key, const StoredValue& value) {
  sqlite3_stmt& statement = *_upsert;
  BindText(statement, 1, key);
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int64_t>) {
          sqlite3_bind_int64(&statement, 2, v);
        } else if constexpr (std::is_same_v<V, double>) {
          sqlite3_bind_double(&statement, 2, v);
        } else if constexpr (std::is_same_v<V, std::string>) {
          BindText(statement, 2, v);
        } else if constexpr (std::is_same_v<V, StoredBlob>) {
          sqlite3_bind_blob(&statement, 2, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
        } else {
          sqlite3_bind_null(&statement, 2);
        }
      },
      value);
  return Run(statement, key);
}

StoreRead<StoredValue> SqliteStore::ReadValue(std::string_view key) const { return Read<StoredValue>(key); }

StoreResult SqliteStore::Delete(std::string_view key) {
  sqlite3_stmt& statement = *_delete;
  BindText(statement, 1, key);
  return Run(statement, key);
}

}  // namespace vellomar
