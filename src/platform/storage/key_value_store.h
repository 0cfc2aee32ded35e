#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vellomar {

// The outcome of a write: the store's own message when it failed.
struct [[nodiscard]] StoreResult {
  bool ok = true;
  std::string error;

  static StoreResult Success() { return {}; }
  static StoreResult Failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return ok; }
};

// The outcome of a read, which tells a missing key apart from a store that could not answer.
template <class T>
struct [[nodiscard]] StoreRead {
  enum class Status { Found, Missing, Failed };
  Status status = Status::Missing;
  T value{};
  std::string error;  // when Failed

  bool found() const { return status == Status::Found; }
  bool failed() const { return status == Status::Failed; }
};

// Bytes stored as a blob, kept apart from text of the same bytes.
struct StoredBlob {
  std::string bytes;
  bool operator==(const StoredBlob&) const = default;
};

// A stored value of whatever kind it is, for code that must keep what a key holds even when
// it is not the kind expected (NULL shows as std::monostate).
using StoredValue = std::variant<std::monostate, int64_t, double, std::string, StoredBlob>;

// The persistent key/value store: texts and integers by key. Each key holds one value of
// one kind; writing a key replaces its value whatever kind it had.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual StoreRead<std::string> ReadString(std::string_view key) const = 0;
  virtual StoreRead<int64_t> ReadInt(std::string_view key) const = 0;
  virtual StoreResult SetString(std::string_view key, std::string_view value) = 0;
  virtual StoreResult SetInt(std::string_view key, int64_t value) = 0;
  virtual StoreRead<bool> Has(std::string_view key) const = 0;
  // The value as it is stored, of any kind; and a write that keeps that kind.
  virtual StoreRead<StoredValue> ReadValue(std::string_view key) const = 0;
  virtual StoreResult SetValue(std::string_view key, const StoredValue& value) = 0;
  // Deleting a missing key succeeds.
  virtual StoreResult Delete(std::string_view key) = 0;

  // The value, or `defaultValue` when the key is missing. A key of the other kind or a store
  // that cannot answer also gives the default, with an error line.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
};

}  // namespace vellomar
