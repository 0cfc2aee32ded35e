#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vellomar {

// The key/value store on disk: one SQLite database, table kv(key TEXT PRIMARY KEY, value),
// WAL journal. Every write is a single statement in autocommit mode, so it is one atomic
// transaction; every statement is prepared once and takes its values as bound parameters.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  struct OpenResult {
    std::unique_ptr<SqliteStore> store;  // null when no store could be opened
    std::string error;                   // why it is null
    std::filesystem::path movedAside;    // where a damaged database was put; empty when none
  };

  // Opens or creates the database. A file that is not a database, or that SQLite finds
  // corrupt, is renamed beside itself (never deleted; an error line says where) and a fresh
  // database takes its place.
  static OpenResult Open(const std::filesystem::path& file);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  StoreRead<std::string> ReadString(std::string_view key) const override;
  StoreRead<int64_t> ReadInt(std::string_view key) const override;
  StoreResult SetString(std::string_view key, std::string_view value) override;
  StoreResult SetInt(std::string_view key, int64_t value) override;
  StoreRead<bool> Has(std::string_view key) const override;
  StoreResult Delete(std::string_view key) override;
  StoreRead<StoredValue> ReadValue(std::string_view key) const override;
  StoreResult SetValue(std::string_view key, const StoredValue& value) override;

  const std::filesystem::path& file() const { return _file; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Only Open makes stores; the key type keeps the constructor to this class.
  struct ConstructionKey {};

 public:
  explicit SqliteStore(ConstructionKey) {}

 private:
  // Opens and checks the file; `damaged` tells a broken database apart from other failures.
  static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& file, std::string& error,
                                              bool& damaged);
  template <class T>
  StoreRead<T> Read(std::string_view key) const;
  // Runs a prepared write whose parameters are bound, then makes the statement reusable.
  StoreResult Run(sqlite3_stmt& statement, std::string_view key);
  std::string LastError() const;

  std::filesystem::path _file;
  // The statements are declared after the database so that they are finalised before it closes.
  Database _db;
  Statement _select;
  Statement _upsert;
  Statement _delete;
};

}  // namespace vellomar
