/*
 * Stores a value under the first usable key in a numbered series, stopping early at an equal copy
 * met on the way.
 */
#include "game/data/save_copies.h"

namespace vellomar {

namespace {

// How many copies are kept beside each other at most.
constexpr int kMaxCopies = 100;

}  // namespace

KeptCopy KeepCopyAside(KeyValueStore& store, std::string_view baseKey, const StoredValue& value) {
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    const std::string key = std::string(baseKey) + (copy == 1 ? "" : "." + std::to_string(copy));
    const StoreRead<StoredValue> existing = store.ReadValue(key);
    // A key that can't be read may hold an earlier copy, so the search ends here instead of
    // writing to it or skipping it.
    if (existing.failed()) return {"", existing.error};
    if (existing.found() && existing.value == value) return {key, "", true};
    if (existing.found()) continue;
    const StoreResult kept = store.SetValue(key, value);
    if (!kept) return {"", kept.error};
    return {key, "", false};
  }
  return {"", "every key for copies is taken"};
}

}  // namespace vellomar
