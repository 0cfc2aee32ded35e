#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/load_error.h"

namespace vellomar {

class JsonDocument;

// A position inside a parsed file, with the path that led to it. Reads never throw: the first
// problem is recorded on the document (file and field path) and every later read gives the
// default, so a loader reads everything and checks `Ok()` once at the end.
class JsonField {
 public:
  const std::string& path() const { return _path; }
  bool Exists() const { return _value != nullptr; }
  bool Ok() const;

  bool Has(std::string_view name) const;
  // A required member; missing or not inside an object is an error.
  JsonField Member(std::string_view name) const;
  // A member that may be left out: an absent one reads as missing without any error.
  JsonField OptionalMember(std::string_view name) const;

  // An array's length (0 and an error when this is not an array).
  std::size_t Size() const;
  JsonField At(std::size_t index) const;

  bool Bool() const;
  int Int() const;  // a whole number that fits 32 bits
  float Float() const;
  std::string String() const;

  bool BoolOr(std::string_view name, bool fallback) const;
  int IntOr(std::string_view name, int fallback) const;
  float FloatOr(std::string_view name, float fallback) const;

  // Records an error at this field (only the first error of a document is kept).
  void Fail(std::string message) const;

 private:
  friend class JsonDocument;
  JsonField(const JsonDocument& document, const nlohmann::json* value, std::string path)
      : _document(&document), _value(value), _path(std::move(path)) {}

  bool Expect(bool condition, const char* what) const;

  const JsonDocument* _document;
  const nlohmann::json* _value;
  std::string _path;
};

// One parsed JSON file, named for messages by `displayName` ("assets/config/GlobalConfig.json").
class JsonDocument {
 public:
  // No authored file comes near it; anything larger is a mistake, not content.
  static constexpr std::size_t kMaxFileBytes = 16 << 20;

  // A missing, unreadable or unparsable file (or one that is no regular file, or is larger than
  // kMaxFileBytes) gives a document whose error says so.
  static JsonDocument Read(const std::filesystem::path& file, std::string displayName);
  static JsonDocument Parse(std::string_view text, std::string displayName);

  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  JsonField Root() const;
  const std::string& displayName() const { return _displayName; }
  bool Ok() const { return !_error->has_value(); }
  const std::optional<LoadError>& Error() const { return *_error; }
  void Fail(std::string field, std::string message) const;

 private:
  explicit JsonDocument(std::string displayName);

  std::string _displayName;
  std::unique_ptr<nlohmann::json> _root;
  // Behind a pointer so fields stay valid while the document is moved.
  std::unique_ptr<std::optional<LoadError>> _error;
};

}  // namespace vellomar
