/*
 * Builds the getters with defaults on the virtual ReadString() and ReadInt(), so a store
 * implements only the reads.
 */
#include "platform/storage/key_value_store.h"

#include "framework/core/log.h"

namespace vellomar {

namespace {

template <class T, class D>
T ValueOrDefault(const StoreRead<T>& read, std::string_view key, D defaultValue) {
  if (read.found()) return read.value;
  if (read.failed()) Log::Error("Could not read \"" + std::string(key) + "\" from the store: " + read.error);
  // A missing key arrives here silently. D may differ from T: a string_view default becomes an
  // owned string only here.
  return T(defaultValue);
}

}  // namespace

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return ValueOrDefault(ReadString(key), key, defaultValue);
}

int64_t KeyValueStore::GetInt(std::string_view key, int64_t defaultValue) const {
  return ValueOrDefault(ReadInt(key), key, defaultValue);
}

}  // namespace vellomar
