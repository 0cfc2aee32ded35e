#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/storage/key_value_store.h"

namespace vellomar {

// A store that lives in memory only: for tests, and for runs that must not touch the disk.
// It can be told to fail, so callers' handling of a broken store can be exercised.
class MemoryStore final : public KeyValueStore {
 public:
  StoreRead<std::string> ReadString(std::string_view key) const override;
  StoreRead<int64_t> ReadInt(std::string_view key) const override;
  StoreResult SetString(std::string_view key, std::string_view value) override;
  StoreResult SetInt(std::string_view key, int64_t value) override;
  StoreRead<bool> Has(std::string_view key) const override;
  StoreResult Delete(std::string_view key) override;
  StoreRead<StoredValue> ReadValue(std::string_view key) const override;
  StoreResult SetValue(std::string_view key, const StoredValue& value) override;

  // From now on every write (or read) fails with `reason`; nullopt makes them work again.
  void FailWrites(std::optional<std::string> reason) { _writeFailure = std::move(reason); }
  void FailReads(std::optional<std::string> reason) { _readFailure = std::move(reason); }

  std::size_t size() const { return _values.size(); }

 private:
  using Value = StoredValue;
  template <class T>
  StoreRead<T> Read(std::string_view key) const;
  StoreResult Write(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> _values;
  std::optional<std::string> _writeFailure;
  std::optional<std::string> _readFailure;
};

}  // namespace vellomar
