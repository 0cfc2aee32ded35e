#pragma once

#include <string_view>

namespace vellomar {

enum class DebugLevel { ERROR = 0, WARNING = 1, INFO = 2 };

// A logger filtered by level: messages above the current level are dropped.
class DebugMessege {
 public:
  static inline DebugLevel CurrentLogLevel = DebugLevel::ERROR;

  static void SetLogLevel(DebugLevel level) { CurrentLogLevel = level; }
  static void Log(std::string_view msg, DebugLevel level);
};

}  // namespace vellomar
