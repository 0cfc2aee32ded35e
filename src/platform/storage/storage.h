#pragma once

#include <filesystem>
#include <memory>

#include "platform/storage/key_value_store.h"

namespace vellomar {

// The key/value store of the running program, the engine's one persistent store. The game
// installs its database at start; tests install a memory store or a database of their own.
// Services ask for it on every use, so installing another store never leaves them a stale one.
class Storage {
 public:
  // The installed store. Without one it is a memory store, announced by one warning:
  // nothing written to it outlives the run.
  static KeyValueStore& Store();

  // Puts `store` in place and destroys (closes) the previous one.
  template <class T>
  static T& Install(std::unique_ptr<T> store) {
    T& installed = *store;
    Replace(std::move(store));
    return installed;
  }

  // Opens prefs.sqlite3 in `dataDirectory` and installs it. When it cannot be opened: an
  // error line, a memory store in its place, and false.
  static bool InstallDatabase(const std::filesystem::path& dataDirectory);
  // The data folder given to InstallDatabase, where the stand-ins of the outside services keep
  // their files too; empty while no database is installed.
  static const std::filesystem::path& DataDirectory();
  // The database file installed by InstallDatabase; empty while no database is installed.
  static std::filesystem::path DatabaseFile();

  // Destroys the installed store; the next Store() starts over (tests).
  static void Reset();

 private:
  static void Replace(std::unique_ptr<KeyValueStore> store);
};

}  // namespace vellomar
