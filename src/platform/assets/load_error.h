#pragma once

#include <string>

namespace vellomar {

// What was wrong with an authored file: which file, which field (a path such as
// "ShopConfig.SkinsPage[2]", empty for the file as a whole) and why.
struct LoadError {
  std::string file;
  std::string field;
  std::string message;

  // "assets/config/GlobalConfig.json: ShopConfig.SkinsPage[2]: unknown reward 'Ball_Foo'"
  std::string Text() const {
    if (field.empty()) return file + ": " + message;
    return file + ": " + field + ": " + message;
  }
};

}  // namespace vellomar

#include <memory>
#include <optional>

namespace vellomar {

// A loaded asset or the reason it could not be loaded.
template <class T>
struct LoadResult {
  std::unique_ptr<T> value;
  std::optional<LoadError> error;

  explicit operator bool() const { return value != nullptr; }
};

}  // namespace vellomar
