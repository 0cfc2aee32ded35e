/*
 * Keeps the program's one store and the folder its database came from in two function-local
 * statics, built on first use. Each install or reset changes both together, so a non-empty folder
 * means a database from it is in place. Store() fills an empty slot itself and so never hands out
 * a null reference.
 */
#include "platform/storage/storage.h"

#include "framework/core/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/sqlite_store.h"

namespace vellomar {

namespace {

std::unique_ptr<KeyValueStore>& Installed() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

std::filesystem::path& InstalledDirectory() {
  static std::filesystem::path directory;
  return directory;
}

}  // namespace

KeyValueStore& Storage::Store() {
  std::unique_ptr<KeyValueStore>& store = Installed();
  if (!store) {
    Log::Warning(
        "No key/value store was installed: using one in memory, nothing will be kept after this run.");
    store = std::make_unique<MemoryStore>();
  }
  return *store;
}

void Storage::Replace(std::unique_ptr<KeyValueStore> store) {
  Installed() = std::move(store);
  // Forgotten on each install, so a memory store put over a database does not go on reporting that
  // database's file.
  InstalledDirectory().clear();
}

const std::filesystem::path& Storage::DataDirectory() { return InstalledDirectory(); }

std::filesystem::path Storage::DatabaseFile() {
  const std::filesystem::path& directory = InstalledDirectory();
  return directory.empty() ? std::filesystem::path() : directory / SqliteStore::kFileName;
}

bool Storage::InstallDatabase(const std::filesystem::path& dataDirectory) {
  SqliteStore::OpenResult opened = SqliteStore::Open(dataDirectory / SqliteStore::kFileName);
  if (!opened.store) {
    Log::Error("The key/value store could not be opened: " + opened.error);
    Install(std::make_unique<MemoryStore>());
    return false;
  }
  Install(std::move(opened.store));
  // Must follow Install, whose Replace clears the directory; set earlier, it would be lost.
  InstalledDirectory() = dataDirectory;
  return true;
}

void Storage::Reset() {
  Installed().reset();
  InstalledDirectory().clear();
}

}  // namespace vellomar
