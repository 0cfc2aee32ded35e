#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace vellomar {

// A second connection to a database file that holds its write lock until destroyed, as another
// copy of the game in the middle of a write would. `exclusive` also keeps readers out (the
// connection's exclusive locking mode), so even opening and reading the file fail meanwhile.
class SqliteLock {
 public:
  SqliteLock(const std::filesystem::path& file, bool exclusive) {
    sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (exclusive) Exec("PRAGMA locking_mode=EXCLUSIVE");
    Exec("BEGIN IMMEDIATE");
    Exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
    Exec("INSERT OR REPLACE INTO kv(key, value) VALUES('lock-holder', 1)");
  }
  ~SqliteLock() {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(_db);
  }
  SqliteLock(const SqliteLock&) = delete;
  SqliteLock& operator=(const SqliteLock&) = delete;

  // Empty while every step worked.
  const std::string& error() const { return _error; }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK && _error.empty())
      _error = std::string(sql) + ": " + sqlite3_errmsg(_db);
  }

  sqlite3* _db = nullptr;
  std::string _error;
};

}  // namespace vellomar
