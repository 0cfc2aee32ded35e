#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace vellomar {

// Reads an environment variable; nullopt when it is not set. Passed as a function so that
// tests can give their own environment.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

inline std::optional<std::string> ReadEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace vellomar
