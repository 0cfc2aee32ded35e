/*
 * Keeps values of every kind in one map of variants. Typed reads go through Read() and the setters
 * through Write(), which apply the simulated failures before touching the map. Has() and Delete()
 * make the same checks themselves.
 */
#include "platform/storage/memory_store.h"

namespace vellomar {

template <class T>
StoreRead<T> MemoryStore::Read(std::string_view key) const {
  using Status = typename StoreRead<T>::Status;
  if (_readFailure) return {Status::Failed, {}, *_readFailure};
  const auto found = _values.find(key);
  if (found == _values.end()) return {Status::Missing, {}, {}};
  // StoredValue is the variant itself, not one of its alternatives, so get_if could not be
  // compiled for it; the whole value is copied instead.
  if constexpr (std::is_same_v<T, StoredValue>) {
    return {Status::Found, found->second, {}};
  } else if (const T* value = std::get_if<T>(&found->second)) {
    return {Status::Found, *value, {}};
  }
  // Reached when the key exists with another kind: an integer 5 read as text is Failed, not
  // Missing.
  return {Status::Failed, {}, "\"" + std::string(key) + "\" holds a value of another kind"};
}

StoreResult MemoryStore::Write(std::string_view key, Value value) {
  if (_writeFailure) return StoreResult::Failure(*_writeFailure);
  // Replaces the whole variant, so the old kind goes with the old value.
  _values.insert_or_assign(std::string(key), std::move(value));
  return StoreResult::Success();
}

StoreRead<std::string> MemoryStore::ReadString(std::string_view key) const { return Read<std::string>(key); }

StoreRead<int64_t> MemoryStore::ReadInt(std::string_view key) const { return Read<int64_t>(key); }

StoreResult MemoryStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

StoreResult MemoryStore::SetInt(std::string_view key, int64_t value) { return Write(key, value); }

StoreRead<StoredValue> MemoryStore::ReadValue(std::string_view key) const { return Read<StoredValue>(key); }

StoreResult MemoryStore::SetValue(std::string_view key, const StoredValue& value) {
  return Write(key, value);
}

// An absent key is a successful answer here, Found with false; Missing is not returned. The kind
// of the value does not matter.
StoreRead<bool> MemoryStore::Has(std::string_view key) const {
  if (_readFailure) return {StoreRead<bool>::Status::Failed, false, *_readFailure};
  return {StoreRead<bool>::Status::Found, _values.find(key) != _values.end(), {}};
}

StoreResult MemoryStore::Delete(std::string_view key) {
  if (_writeFailure) return StoreResult::Failure(*_writeFailure);
  // The map's transparent comparator lets find() take the view directly, and erasing by iterator
  // then needs no std::string key.
  if (const auto found = _values.find(key); found != _values.end()) _values.erase(found);
  return StoreResult::Success();
}

}  // namespace vellomar
