/*
 * Reads JSON through light field handles that carry their path for messages. Read loads a file and
 * hands its text to Parse, Root gives the first handle, Member and At step deeper, and the typed
 * getters convert the value. Handles point into the document and its tree, so the document must
 * outlive them. They share its one error slot: once that is filled, the typed getters return their
 * defaults.
 */
#include "platform/assets/json_reader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "framework/core/bounded_file.h"

namespace vellomar {

namespace {

// The root's path is empty, so its members get no leading dot: "ShopConfig", then
// "ShopConfig.SkinsPage", to which At adds "[2]".
std::string MemberPath(const std::string& parent, std::string_view name) {
  if (parent.empty()) return std::string(name);
  return parent + "." + std::string(name);
}

const char* KindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "a whole number";
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

}  // namespace

bool JsonField::Ok() const { return _document->Ok(); }

void JsonField::Fail(std::string message) const { _document->Fail(_path, std::move(message)); }

// The common gate of the typed getters: false means return the default. Callers work out the
// condition before this runs, so it must test _value for null itself. An earlier error or a
// missing value adds no new message; only a value of the wrong kind does.
bool JsonField::Expect(bool condition, const char* what) const {
  if (!Ok()) return false;
  if (_value == nullptr) return false;  // the missing member was reported already
  if (!condition) {
    Fail(std::string("expected ") + what + ", found " + KindName(*_value));
    return false;
  }
  return true;
}

bool JsonField::Has(std::string_view name) const {
  return _value != nullptr && _value->is_object() && _value->contains(name);
}

JsonField JsonField::OptionalMember(std::string_view name) const {
  const std::string path = MemberPath(_path, name);
  // The missing field still gets its full path, so a later Fail on it names the right place.
  if (!Has(name)) return JsonField(*_document, nullptr, path);
  // Has has confirmed an object with this key, which the const operator[] requires.
  return JsonField(*_document, &(*_value)[std::string(name)], path);
}

JsonField JsonField::Member(std::string_view name) const {
  JsonField member = OptionalMember(name);
  // Nothing is reported when this field is itself missing. For A.B.C with B absent, the error
  // names A.B and C stays quiet.
  if (member._value == nullptr && _value != nullptr && Ok()) {
    if (_value->is_object()) {
      member.Fail("missing field");
    } else {
      // The parent has the wrong kind, so the error goes to this field's path, not the member's.
      Fail(std::string("expected an object, found ") + KindName(*_value));
    }
  }
  return member;
}

std::size_t JsonField::Size() const {
  // The 0 returned on failure lets a loop over the elements simply run no rounds.
  if (!Expect(_value != nullptr && _value->is_array(), "an array")) return 0;
  return _value->size();
}

JsonField JsonField::At(std::size_t index) const {
  const std::string path = _path + "[" + std::to_string(index) + "]";
  // An index past the end gives a missing field and records no error; reading it yields the
  // default.
  if (_value == nullptr || !_value->is_array() || index >= _value->size()) {
    return JsonField(*_document, nullptr, path);
  }
  return JsonField(*_document, &(*_value)[index], path);
}

bool JsonField::Bool() const {
  if (!Expect(_value != nullptr && _value->is_boolean(), "true or false")) return false;
  return _value->get<bool>();
}

int JsonField::Int() const {
  if (!Expect(_value != nullptr && _value->is_number(), "a whole number")) return 0;
  const double number = _value->get<double>();
  // The value is tested as a double, so 3.0 is accepted as 3 while 3.5 and 2147483648 are refused.
  // The range check must precede the cast, which is undefined for values an int can't hold.
  if (std::floor(number) != number || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    Fail("expected a whole number, found " + _value->dump());
    return 0;
  }
  return static_cast<int>(number);
}

float JsonField::Float() const {
  if (!Expect(_value != nullptr && _value->is_number(), "a number")) return 0.f;
  // 1e300 would read as infinity: a number no float can hold is refused, not rounded.
  const double number = _value->get<double>();
  // 1e39 is a valid double but above the largest float, about 3.4e38. The negated comparison would
  // refuse a NaN too.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
    Fail("expected a finite number, found " + _value->dump());
    return 0.f;
  }
  return static_cast<float>(number);
}

std::string JsonField::String() const {
  if (!Expect(_value != nullptr && _value->is_string(), "a text")) return {};
  return _value->get<std::string>();
}

// The fallback is for an absent member only. One that is present with the wrong kind, null
// included, is an error and reads as false; IntOr and FloatOr work the same way with 0.
bool JsonField::BoolOr(std::string_view name, bool fallback) const {
  const JsonField member = OptionalMember(name);
  return member.Exists() ? member.Bool() : fallback;
}

int JsonField::IntOr(std::string_view name, int fallback) const {
  const JsonField member = OptionalMember(name);
  return member.Exists() ? member.Int() : fallback;
}

float JsonField::FloatOr(std::string_view name, float fallback) const {
  const JsonField member = OptionalMember(name);
  return member.Exists() ? member.Float() : fallback;
}

JsonDocument::JsonDocument(std::string displayName)
    : _displayName(std::move(displayName)),
      _root(std::make_unique<nlohmann::json>()),
      _error(std::make_unique<std::optional<LoadError>>()) {}

// Defaulted here because the header only forward-declares the JSON type, and unique_ptr needs it
// complete to destroy it. A moved-from document has no error slot, so Ok, Error and Fail must not
// be called on it.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Read(const std::filesystem::path& file, std::string displayName) {
  // Only a regular file of a sane size: a device or a pipe in the assets must not read forever.
  const BoundedFileText read = ReadBoundedFile(file, kMaxFileBytes, "file");
  if (!read.text) {
    JsonDocument document(std::move(displayName));
    std::error_code ignored;
    // A file that exists but was refused gives the reader's own reason, such as its size.
    document.Fail("", std::filesystem::exists(file, ignored) ? read.error : "file not found or not readable");
    return document;
  }
  return Parse(*read.text, std::move(displayName));
}

JsonDocument JsonDocument::Parse(std::string_view text, std::string displayName) {
  JsonDocument document(std::move(displayName));
  // Parse without exceptions; a discarded value means the text was not valid JSON.
  *document._root = nlohmann::json::parse(text, nullptr, false);
  if (document._root->is_discarded()) {
    document.Fail("", "not valid JSON");
  }
  return document;
}

JsonField JsonDocument::Root() const { return JsonField(*this, _root.get(), ""); }

// Const because fields hold a const document; the write goes through the _error pointer. The first
// error stays, since later ones may only follow from it.
void JsonDocument::Fail(std::string field, std::string message) const {
  if (_error->has_value()) return;
  *_error = LoadError{_displayName, std::move(field), std::move(message)};
}

}  // namespace vellomar
