#pragma once

#include <stdexcept>
#include <string>

namespace vellomar {

// A programmer's mistake in a call to a framework collection (an index past Count, a negative
// count). These fail the call; game logic never throws on its own.
class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(const std::string& message, std::string paramName = {})
      : std::invalid_argument(message), _paramName(std::move(paramName)) {}
  const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
};

}  // namespace vellomar
